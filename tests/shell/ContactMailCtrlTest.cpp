/*
 * Has ContactMailCtrl open the mailer while a recorder stands in for the device services, then
 * takes the recorded mailto address apart and compares subject and body with the expected text.
 * The recorder and the support address are global state, so both are set before OpenMailer and put
 * back at the end.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/services/PercentEncoding.h"
#include "platform/services/RecordingDeviceServices.h"
#include "platform/services/Settings.h"
#include "shell/ContactMailCtrl.h"

namespace {

// The value of one query parameter of a mailto address, decoded.
std::string Param(const std::string& url, const std::string& name) {
    const size_t at = url.find(name + "=");
    if (at == std::string::npos) return "<missing>";
    const size_t from = at + name.size() + 1;
    // The value ends at the next raw '&' or at the end of the address; an '&' within a value would
    // arrive as %26 and not cut it short.
    const size_t to = url.find('&', from);
    return Engine::PercentEncoding::Decode(url.substr(from, to == std::string::npos ? to : to - from))
        .value_or("<bad encoding>");
}

}  // namespace

TEST(ContactMailCtrl, OpensMailtoWithDecodableSubjectAndSixLineBody) {
    Engine::Settings::Set(Engine::Settings::SUPPORT_MAIL, "help@example.org");
    Engine::RecordingDeviceServices rec;
    Engine::DeviceServices::Use(&rec.services);

    Quorbel::ContactMailCtrl mail;
    mail.OpenMailer();

    ASSERT_EQ(rec.urlOpener.opened.size(), 1u);
    const std::string url = rec.urlOpener.opened[0];
    EXPECT_EQ(url.rfind("mailto:help@example.org?subject=", 0), 0u) << url;
    EXPECT_EQ(url.find(' '), std::string::npos);  // every reserved character is encoded
    EXPECT_EQ(Param(url, "subject"), "【お問い合わせ】ポプリノ");

    std::vector<std::string> lines;
    std::istringstream body(Param(url, "body"));
    for (std::string line; std::getline(body, line);) lines.push_back(line);
    const std::vector<std::string> expected{"", "", "---------以下の内容はそのままで---------", "", "Android",
                                            "AppVer.     : 1.2.2"};
    EXPECT_EQ(lines, expected);

    // rec is a local, so the global pointer to its services is cleared before it goes out of
    // scope.
    Engine::DeviceServices::Use(nullptr);
    Engine::Settings::Reset();
}
