// The sample program: the main window on the desktop until it is closed.
#include <cstdio>
#include <string>

#include "app/uplot3d.h"
#include "qtz/platform/qt/QtWidgetSet.h"

using namespace qtz;

int main(int argc, char** argv) {
    // Checked before Qt starts, which would abort without a display.
    const std::string Program = argc > 0 && argv[0] ? argv[0] : "plot3d_sample";
    if (const std::string Reason = QtHostUnavailableReason(Program); !Reason.empty()) {
        std::fputs(Reason.c_str(), stderr);
        return 1;
    }
    // The sample's desktop is the pack's alone: its style, palette and quit policy.
    const auto Desktop = StartClassicDesktop(argc, argv);
    TQtWidgetSet Host(argc, argv);
    TForm1* Form1 = nullptr;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
