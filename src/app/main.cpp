#include "app/Globals.h"
#include "app/TBDialogMain.h"
#include "app/TMyApp.h"
#include "framework/TFrameWindow.h"

int main(int argc, char* argv[])
{
    if (argc >= 2) {
        startFileName = argv[1];
        if (argc >= 3) {
            bwccFlag = argv[2][0];
        }
    }
    TMyApp app;
    theApp = &app;
    // Two programs in one folder would announce every event twice and share one "timer.txt":
    // a second start hands its document to the first and ends before any window exists.
    app.ServeOnePerPlace(startFileName, [&app](const std::string& document) {
        auto* dialog = static_cast<TBDialogMain*>(app.GetMainWindow()->GetClientWindow());
        dialog->EvOtherStart(document);
    });
    return app.Run();
}
