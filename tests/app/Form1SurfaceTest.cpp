// The surface that the window's show handler writes into the plot's data grid.
#include <cmath>

#include "tests/support/Form1Fixture.h"

using namespace qtz;

namespace {

double Rounded6(double Value) {
    return std::round(Value * 1e6) / 1e6;
}

}  // namespace

TEST_F(Form1Test, ShowHandlerFillsTheGridWithOneNotificationPerChange) {
    TMatrix* Grid = Plot()->DataGrid();
    int Notifications = 0;
    auto Inner = Grid->OnChange;
    Grid->OnChange = [&](TObject* Sender) {
        ++Notifications;
        Inner(Sender);
    };
    CountRenders();
    Form->FormShow(Form);
    // The resize and the 1,600 element writes.
    EXPECT_EQ(Notifications, 1601);
    EXPECT_EQ(Grid->NrOfColumns(), 40);
    EXPECT_EQ(Grid->NrOfRows(), 40);
    // The plot kept its vertex matrices at the data's size.
    EXPECT_EQ(Plot()->VertexScreenX()->NrOfColumns(), 40);
    EXPECT_EQ(Plot()->CellDrawOrder()->NrOfRows(), 40);
    // The handler asks for no picture of its own.
    EXPECT_EQ(Renders, 0);
}

TEST_F(Form1Test, ShowHandlerWritesColumnByColumnAfterTheResize) {
    TMatrix* Grid = Plot()->DataGrid();
    // Each notification after the first (the resize) reports the next element of a walk down
    // column 1, then column 2, and so on.
    int Notifications = 0;
    int OutOfTurn = 0;
    Grid->OnChange = [&](TObject*) {
        const int Written = Notifications++ - 1;
        if (Written < 0) {
            OutOfTurn += Grid->NrOfColumns() != 40 || Grid->NrOfRows() != 40;
            return;
        }
        const int Column = Written / 40 + 1, Row = Written % 40 + 1;
        OutOfTurn += Grid->Element(Column, Row) == 0;
        if (Written + 1 < 1600)
            OutOfTurn += Grid->Element((Written + 1) / 40 + 1, (Written + 1) % 40 + 1) != 0;
    };
    Form->FormShow(Form);
    EXPECT_EQ(Notifications, 1601);
    EXPECT_EQ(OutOfTurn, 0);
}

TEST_F(Form1Test, SurfaceAppearsWithTheWindowsFirstPaint) {
    CountRenders();
    Form->Show();
    EXPECT_TRUE(Form->Visible());
    EXPECT_EQ(Renders, 1);
    // The picture holds the whole surface: its far corners were projected into the plot.
    for (int Corner : {1, 40}) {
        EXPECT_NE(Plot()->VertexScreenX()->Element(Corner, Corner), 0);
        EXPECT_NE(Plot()->VertexScreenY()->Element(Corner, Corner), 0);
    }
}

TEST_F(Form1Test, SurfaceHasItsKnownValues) {
    Form->Show();
    const TMatrix* Grid = Plot()->DataGrid();
    const struct {
        int Column, Row;
        double Value;
    } Cases[] = {
        {1, 1, 3.084056},   {20, 20, 15.263895}, {13, 24, 9.492646}, {40, 40, 3.876583},
        {1, 40, -4.336315}, {40, 1, -3.897306},  {35, 1, -4.814671},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Rounded6(Grid->Element(C.Column, C.Row)), C.Value)
            << "column " << C.Column << ", row " << C.Row;

    double Minimum = 0, Maximum = 0;
    Grid->MinMax(1, 1, 40, 40, Minimum, Maximum);
    EXPECT_EQ(Minimum, Grid->Element(35, 1));
    EXPECT_EQ(Maximum, Grid->Element(20, 20));
    // The column is the first index: swapping the two changes the surface.
    EXPECT_NEAR(Grid->Element(1, 40) - Grid->Element(40, 1), -0.439009, 1e-6);
}

TEST_F(Form1Test, EveryShowRefillsTheSameSurface) {
    Form->Show();
    TMatrix* Grid = Plot()->DataGrid();
    const double Peak = Grid->Element(20, 20);
    Grid->Resize(3, 3);
    Grid->SetElement(1, 1, 99);
    Form->Hide();
    Form->Show();
    EXPECT_EQ(Grid->NrOfColumns(), 40);
    EXPECT_EQ(Grid->NrOfRows(), 40);
    EXPECT_EQ(Rounded6(Grid->Element(1, 1)), 3.084056);
    EXPECT_EQ(Grid->Element(20, 20), Peak);
}

TEST_F(Form1Test, EntrySequenceShowsTheMainWindowCentred) {
    App.Initialize();
    App.Run();
    EXPECT_TRUE(Form->Visible());
    EXPECT_EQ(Plot()->DataGrid()->NrOfColumns(), 40);
    // Centred on the 1920 x 1080 screen of a desktop-less run.
    EXPECT_EQ(Form->Left(), (1920 - 1004) / 2);
    EXPECT_EQ(Form->Top(), (1080 - 633) / 2);
}
