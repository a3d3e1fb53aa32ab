// A program keeps its own global names beside the pack's: these are declared before and after
// every public header, the way a program's own code and the pack meet in one file.
#include <string>
#include <type_traits>

// These come ahead of the headers, so a header that defined Exception, TObject, Application or
// clRed at global scope would stop this file from compiling. Building it is half the test.
struct Exception {
    int Code = 0;
};
class TObject {
public:
    int Tag = 7;
};
int Application = 3;
constexpr int clRed = 1;

#include "qtz/Version.h"
#include "qtz/base/QTZ_DecimalText.h"
#include "qtz/base/QTZ_axis.h"
#include "qtz/base/QTZ_qtzbase.h"
#include "qtz/controls/QTZ_Colsel.h"
#include "qtz/controls/QTZ_NumFormat.h"
#include "qtz/controls/QTZ_NumLab.h"
#include "qtz/matrix/QTZ_matrix.h"
#include "qtz/platform/Buttons.h"
#include "qtz/platform/Classes.h"
#include "qtz/platform/Controls.h"
#include "qtz/platform/DateTime.h"
#include "qtz/platform/Dialogs.h"
#include "qtz/platform/ExtCtrls.h"
#include "qtz/platform/Forms.h"
#include "qtz/platform/Graphics.h"
#include "qtz/platform/Menus.h"
#include "qtz/platform/StdCtrls.h"
#include "qtz/platform/Types.h"
#include "qtz/plot3d/QTZ_plot3d.h"
#include "qtz/plot3d/QTZ_plot3d_round.h"
#ifdef QTZ_TEST_HOST
#include "qtz/platform/qt/QtWidgetSet.h"
#endif

#include <gtest/gtest.h>

// Comes after the headers, where a using-directive for qtz left in one of them would make the
// plain TRect in the test ambiguous.
struct TRect {
    int Width = 0;
};
int Point(int X) {
    return X;
}

TEST(OwnNames, StayTheProgramsBesideThePacks) {
    static_assert(!std::is_same_v<::Exception, qtz::Exception>);
    static_assert(!std::is_base_of_v<qtz::TObject, ::TObject>);
    EXPECT_EQ(Exception{4}.Code, 4);
    EXPECT_EQ(TObject{}.Tag, 7);
    EXPECT_EQ(Application, 3);
    EXPECT_EQ(clRed, 1);
    EXPECT_EQ(qtz::clRed, 0x0000FF);
    EXPECT_EQ(TRect{5}.Width, 5);
    // Rect takes left, top, right and bottom: the width is 11 - 1 = 10, the right edge not
    // counted.
    EXPECT_EQ(qtz::Rect(1, 2, 11, 22).Width(), 10);
    EXPECT_EQ(Point(9), 9);
}

TEST(OwnNames, PackErrorsAreCaughtAsThePacksBase) {
    bool CaughtByPack = false;
    try {
        throw qtz::EQTZError("a component failed");
    } catch (const ::Exception&) {
        // Handlers are tried in order and the program's own comes first, so an error derived from
        // it would land here and fail.
        FAIL() << "the program's own Exception caught the pack's error";
    } catch (const qtz::Exception& E) {
        CaughtByPack = std::string(E.what()) == "a component failed";
    }
    EXPECT_TRUE(CaughtByPack);
}

TEST(OwnNames, VersionOfHeadersAndLibraryAgree) {
    // Wrapped in std::string so that the text is compared, not two addresses.
    EXPECT_EQ(std::string(qtz::Version()), QTZ_VERSION_STRING);
    EXPECT_EQ(std::string(QTZ_VERSION_STRING), std::to_string(QTZ_VERSION_MAJOR) + "." +
                                                   std::to_string(QTZ_VERSION_MINOR) + "." +
                                                   std::to_string(QTZ_VERSION_PATCH));
}
