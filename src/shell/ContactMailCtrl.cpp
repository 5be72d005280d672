/*
 * Builds a mailto link from the support address, a subject and a body, and hands it to the
 * device's URL opener.
 */
#include "shell/ContactMailCtrl.h"

#include "text/LocalizeCtrl.h"

#include "platform/services/DeviceServices.h"
#include "platform/services/PercentEncoding.h"
#include "platform/services/Settings.h"
#include "platform/services/UrlOpener.h"

namespace Quorbel {

std::string ContactMailCtrl::MAIL_ADRESS() { return Engine::Settings::SupportMail(); }

std::string ContactMailCtrl::Subject() {
    return std::string(Tr("MailSubject", "【お問い合わせ】ポプリノ"));
}

std::string ContactMailCtrl::Body() {
    std::string body;
    body += NEW_LINE_STRING;
    body += NEW_LINE_STRING;
    // CAUTION_STATEMENT ends in its own line break, so where that text is used an empty line
    // follows it.
    body += Tr("MailCaution", CAUTION_STATEMENT);
    body += NEW_LINE_STRING;
    body += "Android";
    body += NEW_LINE_STRING;
    body += "AppVer.     : ";
    body += VERSION;
    body += NEW_LINE_STRING;
    return body;
}

std::string ContactMailCtrl::BuildMailTo() {
    // Subject and body are percent-encoded because a raw "&", space or line break would cut or
    // spoil the link.
    return "mailto:" + MAIL_ADRESS() + "?subject=" + Engine::PercentEncoding::Encode(Subject()) +
           "&body=" + Engine::PercentEncoding::Encode(Body());
}

void ContactMailCtrl::OpenMailer() { Engine::DeviceServices::Url().Open(BuildMailTo()); }

}  // namespace Quorbel
