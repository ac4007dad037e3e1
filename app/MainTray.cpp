// MainTray.cpp - minimising to the notification area and coming back, the
// help button's menu with the two help pages, and the product's links.
#include <app/HTMLHelp_Decl.h>
#include <app/TBLanguager.h>
#include <app/globals.h>
#include <app/main.h>
#include <classlib/SysUtils.h>

namespace {

// The help file is looked up in the program folder, and a page inside it is named after this
// separator. With an ExePath of "C:\Prog\", the result is "C:\Prog\help.chm::/Introduction.htm".
constexpr const char* HelpFileName = "help.chm";
constexpr const char* HelpPageSeparator = "::/";
constexpr const char* HelpContentPage = "Introduction.htm";
constexpr const char* QuickStartPage = "The user interface (Overview).htm";
constexpr UINT DisplayTopicCommand = 0;  // HH_DISPLAY_TOPIC
// This is the number of seconds passed to ShowBalloonHint for the balloon to stay.
constexpr uint8_t BalloonSeconds = 10;

void ShowHelpPage(TfrmMain* form, const char* page) {
    CallHtmlHelp(form->Handle(), AppSettings.ExePath + HelpFileName + HelpPageSeparator + page,
                 DisplayTopicCommand, 0);
}

}  // namespace

// The tray icon is given the application's icon and made visible before the balloon is shown from
// it.
void TfrmMain::ActionMinExecute(TObject*) {
    Application->Minimize();
    TrayIcon->SetIcon(Application->Icon());
    TrayIcon->HideMainForm();
    TrayIcon->SetIconVisible(true);
    TrayIcon->ShowBalloonHint(LanguageTexts["ShowBalloonsHint"],
                              Format(LanguageTexts["ShowBalloonsText"], {ProductName}), bitInfo,
                              BalloonSeconds);
}

// This undoes ActionMinExecute: the main form comes back and the tray icon goes away.
void TfrmMain::TrayIconDblClick(TObject*) {
    TrayIcon->ShowMainForm();
    TrayIcon->SetIconVisible(false);
}

void TfrmMain::ComeForward() {
    // A hidden or minimised window comes back through the tray path, so the tray icon is removed
    // as well.
    if (!IsWindowVisible(Handle()) || IsIconic(Handle())) TrayIconDblClick(this);
    // A message box the window shows comes with it.
    SetForegroundWindow(GetLastActivePopup(Handle()));
}

// The help menu opens at the mouse pointer rather than at the button.
void TfrmMain::ActionHelpExecute(TObject*) {
    POINT cursor{};
    GetCursorPos(&cursor);
    PopupMenuHelp->Popup(cursor.x, cursor.y);
}

void TfrmMain::ActionHelpContentExecute(TObject*) { ShowHelpPage(this, HelpContentPage); }

void TfrmMain::ActionQuickStartExecute(TObject*) { ShowHelpPage(this, QuickStartPage); }

void TfrmMain::ActionOnlineResourcesExecute(TObject*) { OpenLink(ProductHomePage); }

void TfrmMain::ActionContactTechnicalSupportExecute(TObject*) {
    OpenLink(std::string("mailto:") + ProductSupportMail);
}

void TfrmMain::labHomePageClick(TObject*) { OpenLink(labHomePage->Caption()); }

void TfrmMain::labSupportMailClick(TObject* sender) {
    ActionContactTechnicalSupportExecute(sender);
}

void TfrmMain::labOstrelClick(TObject*) { OpenLink("http://" + labOstrel->Caption()); }
