#pragma once
#include <string>
#include <string_view>

namespace Quorbel {

// Writes a support mail: a mailto address with a prepared subject and a body
// whose last lines tell support the platform and the game's version.
class ContactMailCtrl {
public:
    static constexpr std::string_view PRODUCT_NAME = "ポプリノ";
    static constexpr std::string_view VERSION = "1.2.2";
    static constexpr std::string_view NEW_LINE_STRING = "\n";
    static constexpr std::string_view CAUTION_STATEMENT = "---------以下の内容はそのままで---------\n";

    // The support address, a setting of the build.
    static std::string MAIL_ADRESS();

    // Opens the mail client with the prepared message.
    void OpenMailer();

    // "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body.
    static std::string BuildMailTo();
    static std::string Subject();
    static std::string Body();
};

}  // namespace Quorbel
