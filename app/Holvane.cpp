// Holvane.cpp - the main program: settings and texts first, then the splash
// window while the main window is built, then the message loop.
#include <app/OneCopy.h>
#include <app/Splash.h>
#include <app/TBLanguager.h>
#include <app/globals.h>
#include <app/main.h>
#include <classlib/Forms.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // A second start for this folder brings the running copy forward and
    // ends here, before it reads or writes anything.
    TOneCopy oneCopy;
    if (!oneCopy.Claimed()) return 0;
    Application->Initialize();
    // Without a settings file the defaults stay in use; both loaders say why.
    LoadSettings();
    LoadLanguage();
    Application->SetTitle(ProductName);
    auto* splash = new TfrmSplash(Application);
    splash->Show();
    splash->Update();
    Application->CreateForm<TfrmMain>();
    oneCopy.Publish(Application->MainForm()->Handle());
    splash->Hide();
    delete splash;
    Application->Run();
    return 0;
}
