#include "app/Globals.h"
#include "app/TMyApp.h"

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
    return app.Run();
}
