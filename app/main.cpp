// The sample program: the main window on the desktop until it is closed.
#include <cstdio>
#include <string>

#include "app/uplot3d.h"
#include "platform/qt/QtWidgetSet.h"

namespace {

// The host's advice, with the way this program was started in place of the placeholder.
std::string NoDisplayAdvice(const std::string& Reason, const char* Program) {
    std::string Advice = Reason;
    const std::string Placeholder = "<program>";
    if (const auto At = Advice.find(Placeholder); At != std::string::npos && Program)
        Advice.replace(At, Placeholder.size(), Program);
    return Advice;
}

}  // namespace

int main(int argc, char** argv) {
    // Checked before Qt starts, which would abort without a display.
    if (const std::string Reason = QtHostUnavailableReason(); !Reason.empty()) {
        std::fputs(NoDisplayAdvice(Reason, argc > 0 ? argv[0] : nullptr).c_str(), stderr);
        return 1;
    }
    TQtWidgetSet Host(argc, argv);
    TForm1* Form1 = nullptr;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
