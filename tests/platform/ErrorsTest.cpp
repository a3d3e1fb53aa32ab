// What the platform's operations raise: the documented class, under the pack's one base, with a
// message that names the value that failed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "qtz/platform/Controls.h"
#include "qtz/platform/Graphics.h"
#include "qtz/platform/Menus.h"

using namespace qtz;

namespace {

// The dynamic_cast also accepts classes derived from E. Each instantiation is a plain function, so
// its address fits the HasClass pointer.
template <class E>
bool IsA(const Exception& Raised) {
    return dynamic_cast<const E*>(&Raised) != nullptr;
}

struct RaiseCase {
    const char* Operation;
    bool (*HasClass)(const Exception&);
    std::vector<std::string> Named;  // texts the message must hold
    // Runs later, in the loop, on objects captured by reference, so these are declared before the
    // table and outlive it.
    std::function<void()> Action;
};

TEST(Errors, EveryOperationRaisesItsClassWithAMessageNamingTheValue) {
    TStrings Two;
    Two.Add("a");
    Two.Add("b");
    TComponent Owner(nullptr);
    Owner.SetName("Owner");
    // Owned and deleted by Owner; it makes the component count 1, which the message must quote.
    new TComponent(&Owner);
    TWinControl Panel(nullptr);
    Panel.SetName("Panel");
    TWinControl Child(nullptr);
    Child.SetParent(&Panel);
    TMenuItem Menu(nullptr);
    Menu.SetName("Menu");
    Menu.Add(new TMenuItem(nullptr));
    TPen Pen;
    TBrush Brush;
    TCanvas Canvas;
    TBitmap Bitmap, Empty;
    // The failed SetSize in the table must leave this size alone, since the SetWidth case after it
    // expects a height of 2 in its message.
    Bitmap.SetSize(2, 2);
    // The process id keeps parallel runs apart. The folder is not created, so writing into it
    // fails. The empty bitmap is aimed at the same folder but must raise for its size, which means
    // the size is checked before the file is opened.
    const auto Folder = std::filesystem::path(testing::TempDir()) /
                        ("errors_test_missing_" + std::to_string(::getpid()));
    const std::string Unwritable = (Folder / "x.png").string();
    const std::string EmptyFile = (Folder / "empty.png").string();

    // The sizes are chosen for their product as well as their sides: 70000 x 5000 is 350,000,000
    // pixels, although neither side is extreme by itself.
    const RaiseCase Cases[] = {
        {"Strings", IsA<EListError>, {"index 5", "Count is 2"}, [&] { (void)Two.Strings(5); }},
        {"SetStrings", IsA<EListError>, {"-1", "Count is 2"}, [&] { Two.SetStrings(-1, "x"); }},
        {"Delete", IsA<EListError>, {"index 2", "Count is 2"}, [&] { Two.Delete(2); }},
        {"Components",
         IsA<EListError>,
         {"index 3", "ComponentCount of \"Owner\" is 1"},
         [&] { (void)Owner.Components(3); }},
        {"Controls",
         IsA<EListError>,
         {"index -4", "ControlCount of \"Panel\" is 1"},
         [&] { (void)Panel.Controls(-4); }},
        {"Menu Items",
         IsA<EListError>,
         {"index 1", "Count of \"Menu\" is 1"},
         [&] { (void)Menu.Items(1); }},
        {"Assign null", IsA<EConvertError>, {"null", "qtz::TPen"}, [&] { Pen.Assign(nullptr); }},
        {"Assign other class",
         IsA<EConvertError>,
         {"qtz::TBrush to a qtz::TPen"},
         [&] { Pen.Assign(&Brush); }},
        {"Canvas SetFont null",
         IsA<EConvertError>,
         {"qtz::TFont"},
         [&] { Canvas.SetFont(nullptr); }},
        {"Control SetFont null",
         IsA<EConvertError>,
         {"qtz::TFont"},
         [&] { Child.SetFont(nullptr); }},
        {"Bitmap SetSize",
         IsA<EOutOfResources>,
         {"100000 x 100000", "268435456"},
         [&] { Bitmap.SetSize(100000, 100000); }},
        {"Bitmap SetWidth",
         IsA<EOutOfResources>,
         {std::to_string(INT_MAX) + " x 2"},
         [&] { Bitmap.SetWidth(INT_MAX); }},
        {"WinControl SetBounds",
         IsA<EOutOfResources>,
         {"70000 x 5000"},
         [&] { Panel.SetBounds(0, 0, 70000, 5000); }},
        {"SaveToFile empty",
         IsA<EInvalidGraphicOperation>,
         {"0 x 0", EmptyFile},
         [&] { Empty.SaveToFile(EmptyFile); }},
        {"SaveToFile unwritable",
         IsA<EWriteError>,
         {Unwritable},
         [&] { Bitmap.SaveToFile(Unwritable); }},
    };
    for (const RaiseCase& C : Cases) {
        // Catching inside the loop lets the remaining cases run after one has failed.
        try {
            C.Action();
            ADD_FAILURE() << C.Operation << " raised nothing";
        } catch (const Exception& E) {
            // typeid on the reference gives the class that was really raised, so a failure names
            // it.
            EXPECT_TRUE(C.HasClass(E)) << C.Operation << " raised " << typeid(E).name();
            // Only fragments are searched for, so the wording around the values may change without
            // breaking the test.
            for (const std::string& Text : C.Named)
                EXPECT_NE(E.Message().find(Text), std::string::npos)
                    << C.Operation << ": \"" << E.what() << "\" lacks \"" << Text << "\"";
        } catch (const std::exception& E) {
            // An exception from outside the library is reported as a failure with its case name
            // instead of ending the whole test.
            ADD_FAILURE() << C.Operation << " raised a non-qtz exception: " << E.what();
        }
    }
    Child.SetParent(nullptr);
}

TEST(Errors, ReplacingOutsideTheListRaisesAndChangesNothing) {
    TStrings List;
    List.Add("a");
    int Changes = 0;
    List.OnChange = [&](TObject*) { ++Changes; };
    // With one item, 1 is the first index past the end. Writing and reading are both tried, as
    // each has to check the index.
    for (int Bad : {-1, 1, INT_MAX, INT_MIN}) {
        EXPECT_THROW(List.SetStrings(Bad, "x"), EListError) << Bad;
        EXPECT_THROW((void)List.Strings(Bad), EListError) << Bad;
    }
    EXPECT_EQ(List.Strings(0), "a");
    // A refused replacement must not raise OnChange either.
    EXPECT_EQ(Changes, 0);
}

TEST(Errors, IndexedAccessorsGiveTheItemsInsideTheRange) {
    TComponent Owner(nullptr);
    // Components are indexed in the order they were created under the owner, and controls in the
    // order they joined the parent.
    auto* First = new TComponent(&Owner);
    auto* Second = new TComponent(&Owner);
    EXPECT_EQ(Owner.Components(0), First);
    EXPECT_EQ(Owner.Components(1), Second);
    TWinControl Parent(nullptr);
    TWinControl A(nullptr), B(nullptr);
    A.SetParent(&Parent);
    B.SetParent(&Parent);
    EXPECT_EQ(Parent.Controls(0), &A);
    EXPECT_EQ(Parent.Controls(1), &B);
    A.SetParent(nullptr);
    B.SetParent(nullptr);
}

}  // namespace
