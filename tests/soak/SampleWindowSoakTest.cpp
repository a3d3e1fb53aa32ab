// One sample window driven for a long time by the mouse, the panel and window resizes: the heap
// stays steady, and the picture and the labels keep following the plot all the way.
#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/Form1Fixture.h"

using namespace qtz;

namespace {

// Bytes held from the allocator, in its arenas and in the blocks it maps on its own: the large
// bitmaps move between the two as the allocator adjusts its mapping threshold.
size_t HeapInUse() {
    const struct mallinfo2 Info = mallinfo2();
    return Info.uordblks + Info.hblkhd;
}

constexpr size_t SteadyStateAllowance = size_t{1} << 20;

constexpr int StoredWidth = 1004, StoredHeight = 633;
constexpr int PanelWidth = 295;

// The text that the window writes over every picture, and a margin around it that surface
// probes keep clear of.
constexpr TRect TextArea = Rect(50, 50, 300, 62);
constexpr TRect AroundText = Rect(40, 40, 480, 75);

// The view that the mouse phase keeps the plot in, so that its cells stay large enough to probe.
constexpr double LeastMagnification = 0.7, GreatestMagnification = 2.5;

struct TPhaseFigures {
    const char* Name;
    int Steps;
    size_t Baseline = 0, Peak = 0, Final = 0;
    double Seconds = 0;
    int Checkpoints = 0;
    int Probes = 0;
};

// What the plot reported on the last mouse move.
struct TMouseReport {
    bool OverPlot = false;
    int CellX = 0, CellY = 0;
};

// A mouse-move message to be sent.
struct TMove {
    int X, Y;
    uint32_t Keys;
};

// A surface cell and a point well inside it on the last picture.
struct TProbe {
    int CellX, CellY;
    TPoint Point;
};

// What the panel has told the plot and its labels by the window's rules; a reset of the view
// reaches the plot but not the labels.
struct TPanelModel {
    double AngleX, AngleZ, Magnification, ScaleX, ScaleY, ScaleZ;
    int CentX, CentY;
    double ColorScaleHigh, ColorScaleLow;
    double LabelX, LabelZ, LabelMag;
};

// The view of the plot and what the labels show of it.
struct TViewState {
    double AngleX, AngleZ, Magnification;
    int CentX, CentY;
    double LabelX, LabelZ, LabelMag;
    bool operator==(const TViewState&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TViewState& V) {
    return Out << "angles " << V.AngleX << ", " << V.AngleZ << ", magnification " << V.Magnification
               << ", centre " << V.CentX << ", " << V.CentY << "; labels " << V.LabelX << ", "
               << V.LabelZ << ", " << V.LabelMag;
}

class SampleWindowSoak : public Form1ResizeTest {
protected:
    SampleWindowSoak() {
        Form->Show();
        auto InnerMove = Plot()->OnMouseMoveOverPlot;
        Plot()->OnMouseMoveOverPlot = [this, InnerMove](TObject* Sender, bool OverPlot,
                                                        TShiftState Shift, int CellX, int CellY) {
            Report = {OverPlot, CellX, CellY};
            ++(OverPlot ? MovesOverSurface : MovesOffSurface);
            InnerMove(Sender, OverPlot, Shift, CellX, CellY);
        };
        auto InnerAction = Plot()->OnMouseAction;
        Plot()->OnMouseAction = [this, InnerAction](TObject* Sender, int& CenterX, int& CenterY,
                                                    double& RotXAngle, double& RotZAngle,
                                                    double& Magnification, TShiftState Shift) {
            ++DragSteps[Plot()->MouseAction()];
            InnerAction(Sender, CenterX, CenterY, RotXAngle, RotZAngle, Magnification, Shift);
        };
    }

    int Pick(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Random); }

    // Runs Steps steps. After the first twentieth of them the heap in use is the baseline; after
    // each further twentieth the window settles, the heap is read and everything is checked.
    TPhaseFigures RunPhase(const char* Name, int Steps, const std::function<void()>& Step,
                           const std::function<void()>& CheckPhaseState,
                           const std::function<void()>& Settle) {
        TPhaseFigures Figures{Name, Steps};
        const int FailuresBefore = Failures();
        Inconsistencies = 0;
        const int Stage = Steps / 20;
        const auto Start = std::chrono::steady_clock::now();
        for (int Done = 1; Done <= Steps; ++Done) {
            Step();
            if (Done % Stage != 0) continue;
            Settle();
            const size_t InUse = HeapInUse();
            if (Done == Stage) {
                Figures.Baseline = Figures.Peak = InUse;
                continue;
            }
            Figures.Peak = std::max(Figures.Peak, InUse);
            Figures.Final = InUse;
            ++Figures.Checkpoints;
            CheckPicture(Figures);
            CheckPhaseState();
            EXPECT_EQ(Inconsistencies, 0)
                << Name << ", step " << Done << ": " << FirstInconsistency;
            // One failed checkpoint tells enough of the phase.
            if (Failures() > FailuresBefore) break;
        }
        Figures.Seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        EXPECT_LE(Figures.Peak - Figures.Baseline, SteadyStateAllowance) << Name;
        // The view may leave no cell large enough to probe now and then, but not mostly.
        EXPECT_GT(Figures.Probes, Figures.Checkpoints / 2) << Name;
        return Figures;
    }

    // The failed checks of the test so far; passing ones leave no record.
    static int Failures() {
        return ::testing::UnitTest::GetInstance()
            ->current_test_info()
            ->result()
            ->total_part_count();
    }

    void NoteInconsistency(const std::string& What) {
        if (Inconsistencies++ == 0) FirstInconsistency = What;
    }

    void Move(int X, int Y, uint32_t Keys = 0) {
        MoveMouse(X, Y, Keys);
        CheckCellLabels();
    }

    // The cell labels and the window's hovered cell show what the plot reported.
    void CheckCellLabels() {
        const TNumLab* LX = Form->NLabCellX();
        const TNumLab* LY = Form->NLabCellY();
        const bool Shown = Report.OverPlot
                               ? !LX->Empty() && !LY->Empty() && LX->Value() == Report.CellX &&
                                     LY->Value() == Report.CellY
                               : LX->Empty() && LY->Empty();
        if (!Shown || Form->HoverCellX() != Report.CellX || Form->HoverCellY() != Report.CellY)
            NoteInconsistency("cell labels do not show the reported cell " +
                              std::to_string(Report.CellX) + ", " + std::to_string(Report.CellY));
    }

    bool LabelsShowTheView() const {
        return Form->NLabX()->Value() == Plot()->ViewAngleX() &&
               Form->NLabZ()->Value() == Plot()->ViewAngleZ() &&
               Form->NLabMag()->Value() == Plot()->Magnification();
    }

    TViewState View() const {
        return {Plot()->ViewAngleX(),   Plot()->ViewAngleZ(),    Plot()->Magnification(),
                Plot()->CentX(),        Plot()->CentY(),         Form->NLabX()->Value(),
                Form->NLabZ()->Value(), Form->NLabMag()->Value()};
    }

    // --- the picture ---

    // The colour the plot gives cell (CellX, CellY) from its corners' heights.
    TColor CellColor(int CellX, int CellY) const {
        const TMatrix* Grid = Plot()->DataGrid();
        double Maximum = Grid->Element(CellX, CellY), Sum = 0;
        for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
            const double Value = Grid->Element(CellX + dx, CellY + dy);
            Maximum = std::max(Maximum, Value);
            Sum += Value;
        }
        return Plot()->ValueToColor(Plot()->ColorCodeAvg() ? Sum / 4 : Maximum);
    }

    bool CursorMarks(int CellX, int CellY) const {
        return Form->CBoxGridCursor()->Checked() &&
               (CellX == Form->HoverCellX() || CellY == Form->HoverCellY());
    }

    // Whether most of the 3 x 3 pixels around Point have the colour Color: a cube edge or an
    // axis drawn over the surface may cross them.
    bool MostlyColored(TPoint Point, TColor Color) const {
        int Matches = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                Matches += PlotPixel(Point.X + dx, Point.Y + dy) == Color;
        return Matches >= 5;
    }

    // Cells of the last picture that are on top over the 5 x 5 pixels around the middle of
    // their screen box, that box clear of the plot's frame and of the window's text.
    std::vector<TProbe> ProbeCells() const {
        const int Width = Plot()->Width(), Height = Plot()->Height();
        std::vector<TProbe> Cells;
        for (int i = 1; i < Plot()->DataGrid()->NrOfColumns(); ++i)
            for (int j = 1; j < Plot()->DataGrid()->NrOfRows(); ++j) {
                const TRect Box = CellScreenBox(i, j);
                const TPoint Mid{Box.Left / 2 + Box.Right / 2, Box.Top / 2 + Box.Bottom / 2};
                if (Mid.X < 5 || Mid.Y < 5 || Mid.X >= Width - 5 || Mid.Y >= Height - 5) continue;
                if (Mid.X >= AroundText.Left && Mid.X < AroundText.Right &&
                    Mid.Y >= AroundText.Top && Mid.Y < AroundText.Bottom)
                    continue;
                if (!HitsCell(Mid.X, Mid.Y, i, j)) continue;
                bool Inside = true;
                for (int dy = -2; dy <= 2 && Inside; ++dy)
                    for (int dx = -2; dx <= 2 && Inside; ++dx)
                        Inside = HitsCell(Mid.X + dx, Mid.Y + dy, i, j);
                if (Inside) Cells.push_back({i, j, Mid});
            }
        return Cells;
    }

    // The text over the chart, and, where the view leaves cells large enough, the cell under the
    // mouse as the labels and the cursor show it and the colours of the surface.
    void CheckPicture(TPhaseFigures& Figures) {
        EXPECT_TRUE(AnyPlotPixel(TextArea, clWhite, InkTolerance)) << Figures.Name;
        const std::vector<TProbe> Cells = ProbeCells();
        if (Cells.empty()) return;
        ++Figures.Probes;

        const TProbe& Hovered = Cells[Pick(0, static_cast<int>(Cells.size()) - 1)];
        Move(Hovered.Point.X, Hovered.Point.Y);
        EXPECT_TRUE(Report.OverPlot && Report.CellX == Hovered.CellX &&
                    Report.CellY == Hovered.CellY)
            << Figures.Name << ": reported " << Report.CellX << ", " << Report.CellY
            << " over cell " << Hovered.CellX << ", " << Hovered.CellY;
        const auto ExpectedColor = [this](const TProbe& Cell) {
            return CursorMarks(Cell.CellX, Cell.CellY) ? clBlue : CellColor(Cell.CellX, Cell.CellY);
        };
        EXPECT_TRUE(MostlyColored(Hovered.Point, ExpectedColor(Hovered)))
            << Figures.Name << ": hovered cell " << Hovered.CellX << ", " << Hovered.CellY;
        for (const TProbe& Other : Cells)
            if (Other.CellX != Hovered.CellX && Other.CellY != Hovered.CellY) {
                EXPECT_TRUE(MostlyColored(Other.Point, ExpectedColor(Other)))
                    << Figures.Name << ": cell " << Other.CellX << ", " << Other.CellY;
                break;
            }

        // Off the surface the labels go blank and the cursor goes with them.
        const int Right = Plot()->Width() - 1, Bottom = Plot()->Height() - 1;
        for (TPoint Corner :
             {TPoint{0, 0}, TPoint{Right, 0}, TPoint{0, Bottom}, TPoint{Right, Bottom}}) {
            int HitX = 0, HitY = 0;
            if (Plot()->HitTest(Corner.X, Corner.Y, HitX, HitY)) continue;
            Move(Corner.X, Corner.Y);
            EXPECT_FALSE(Report.OverPlot) << Figures.Name;
            EXPECT_TRUE(MostlyColored(Hovered.Point, CellColor(Hovered.CellX, Hovered.CellY)))
                << Figures.Name << ": cell " << Hovered.CellX << ", " << Hovered.CellY;
            break;
        }
    }

    // --- the mouse phase ---

    // The zoom drag's change of magnification per pixel moved up.
    double ZoomPerPixel() const { return (100 - 0.001) / Plot()->Height() / 2; }

    // Plans the moves of one gesture: a path of plain moves, a drag in one of the six mouse
    // modes, or a trip far off the plot.
    void PlanGesture() {
        const int Kind = Pick(0, 19);
        if (Kind < 9)
            PlanHover();
        else if (Kind < 19)
            PlanDrag();
        else
            PlanExcursion();
    }

    uint32_t SomeModifier() {
        static constexpr uint32_t Modifiers[] = {0, 0, 0, 0, MK_SHIFT, MK_CONTROL, MK_MIDDLE};
        return Modifiers[Pick(0, static_cast<int>(std::size(Modifiers)) - 1)];
    }

    void PlanHover() {
        const int W = Plot()->Width(), H = Plot()->Height();
        int X = Pick(-30, W + 30), Y = Pick(-30, H + 30);
        const uint32_t Keys = SomeModifier();
        for (int n = Pick(5, 40); n > 0; --n) {
            Planned.push_back({X, Y, Keys});
            X = std::clamp(X + Pick(-12, 12), -60, W + 60);
            Y = std::clamp(Y + Pick(-12, 12), -60, H + 60);
        }
    }

    void PlanExcursion() {
        for (int n = Pick(3, 10); n > 0; --n)
            Planned.push_back({Pick(-32000, 32000), Pick(-32000, 32000), SomeModifier()});
    }

    void PlanDrag() {
        TMenuItem* const ModeItems[] = {Form->Rotate1(),   Form->Pan1(),
                                        Form->Zoom1(),     Form->RotateandZoom1(),
                                        Form->RotXOnly1(), Form->RotZOnly1()};
        ModeItems[Pick(0, 5)]->Click();
        const TMouseActMode Mode = Plot()->MouseAction();
        uint32_t Buttons = Pick(0, 9) == 0 ? MK_RBUTTON : MK_LBUTTON;
        if (Mode == maRotAndZoom)
            Buttons = std::array{MK_LBUTTON, MK_RBUTTON, MK_LBUTTON | MK_RBUTTON}[Pick(0, 2)];
        const uint32_t Modifier = SomeModifier();

        const int W = Plot()->Width(), H = Plot()->Height();
        const TPoint Start{Pick(0, W), Pick(0, H)};
        // Where the drag may go and keep the plot in view.
        int Left = 0, Top = 0, Right = W, Bottom = H;
        const bool Zooms = (Mode == maZoom && (Buttons & MK_LBUTTON)) ||
                           (Mode == maRotAndZoom && (Buttons & MK_RBUTTON));
        if (Zooms) {
            const double M = Plot()->Magnification(), PerPixel = ZoomPerPixel();
            Top = std::max(
                Top, static_cast<int>(std::ceil(Start.Y - (GreatestMagnification - M) / PerPixel)));
            Bottom = std::min(
                Bottom,
                static_cast<int>(std::floor(Start.Y + (M - LeastMagnification) / PerPixel)));
        }
        if (Mode == maPan && (Buttons & MK_LBUTTON)) {
            Left = std::max(Left, Start.X + W / 4 - Plot()->CentX());
            Right = std::min(Right, Start.X + 3 * W / 4 - Plot()->CentX());
            Top = std::max(Top, Start.Y + H / 4 - Plot()->CentY());
            Bottom = std::min(Bottom, Start.Y + 3 * H / 4 - Plot()->CentY());
        }
        const TPoint End{Pick(Left, Right), Pick(Top, Bottom)};

        Planned.push_back({Start.X, Start.Y, Modifier});
        const int Steps = Pick(4, 30);
        for (int k = 1; k <= Steps; ++k) {
            // Now and then the pointer strays beyond the plot, where a drag does nothing.
            if (Pick(0, 14) == 0) {
                const int Beyond = Pick(1, 40);
                Planned.push_back(
                    {Pick(0, 1) ? -Beyond : W + Beyond, Pick(0, H), Buttons | Modifier});
                continue;
            }
            const int X = Start.X + (End.X - Start.X) * k / Steps + Pick(-3, 3);
            const int Y = Start.Y + (End.Y - Start.Y) * k / Steps + Pick(-3, 3);
            Planned.push_back(
                {std::clamp(X, Left, Right), std::clamp(Y, Top, Bottom), Buttons | Modifier});
        }
    }

    void SendPlannedMove() {
        if (Planned.empty()) PlanGesture();
        const TMove Next = Planned.front();
        Planned.pop_front();
        Move(Next.X, Next.Y, Next.Keys);
        if (!LabelsShowTheView())
            NoteInconsistency("the view labels do not show the plot's angles and magnification");
    }

    // --- the panel phase ---

    TPanelModel ModelOfThePlot() const {
        const TPlot3D* P = Plot();
        return {P->ViewAngleX(),
                P->ViewAngleZ(),
                P->Magnification(),
                P->ScaleFactX(),
                P->ScaleFactY(),
                P->ScaleFactZ(),
                P->CentX(),
                P->CentY(),
                P->ColorScaleHigh(),
                P->ColorScaleLow(),
                Form->NLabX()->Value(),
                Form->NLabZ()->Value(),
                Form->NLabMag()->Value()};
    }

    // Moves Bar to another position; Tell records what the bar's handler tells the plot.
    bool MoveBar(TScrollBar* Bar, const std::function<void(int)>& Tell) {
        int Position = Bar->Position();
        while (Position == Bar->Position()) Position = Pick(Bar->Min(), Bar->Max());
        Bar->SetPosition(Position);
        Tell(Position);
        return true;
    }

    // The user can pick a colour only from an enabled selector.
    bool PickColor(TColSel* Selector) {
        if (!Selector->Enabled()) return false;
        Selector->SelectItem(Pick(0, Selector->NumColors() - 1));
        return true;
    }

    bool ChooseFrameMode() {
        TRadioGroup* Group = Form->RGFrameMode();
        int Index = Group->ItemIndex();
        while (Index == Group->ItemIndex()) Index = Pick(0, Group->Items()->Count() - 1);
        Group->SetItemIndex(Index);
        return true;
    }

    // Every kind of panel control but the Exit button, each change made as the user makes it;
    // false where the control takes no change now.
    std::vector<std::function<bool()>> PanelChanges() {
        const auto Toggle = [](TCheckBox* Box) {
            return [Box] {
                Box->Toggle();
                return true;
            };
        };
        const auto PickFrom = [this](TColSel* Selector) {
            return [this, Selector] { return PickColor(Selector); };
        };
        return {
            [this] {
                return MoveBar(Form->ScrBarAngleX(),
                               [this](int P) { Model.AngleX = Model.LabelX = P; });
            },
            [this] {
                return MoveBar(Form->ScrBarAngleZ(),
                               [this](int P) { Model.AngleZ = Model.LabelZ = P; });
            },
            [this] {
                return MoveBar(Form->ScrBarMagnif(), [this](int P) {
                    Model.LabelMag = P / 100.0;
                    Model.Magnification = std::max(P / 100.0, 0.001);
                });
            },
            [this] {
                return MoveBar(Form->ScrBarSclX(), [this](int P) { Model.ScaleX = P / 100.0; });
            },
            [this] {
                return MoveBar(Form->ScrBarSclY(), [this](int P) { Model.ScaleY = P / 100.0; });
            },
            [this] {
                return MoveBar(Form->ScrBarSclZ(), [this](int P) { Model.ScaleZ = P / 100.0; });
            },
            [this] {
                // Each end of the band is taken only where it stays clear of the other.
                return MoveBar(Form->ScrBarColorHigh(), [this](int P) {
                    const double High = P / 10.0;
                    if (High > Model.ColorScaleLow) Model.ColorScaleHigh = High;
                    if (High - 15 < Model.ColorScaleHigh) Model.ColorScaleLow = High - 15;
                });
            },
            PickFrom(Form->CSelHigh()),
            PickFrom(Form->CselMid()),
            PickFrom(Form->CSelLow()),
            PickFrom(Form->CSelGrid()),
            PickFrom(Form->ColSelX()),
            PickFrom(Form->ColSelY()),
            PickFrom(Form->ColSelZ()),
            Toggle(Form->CBoxGridCursor()),
            Toggle(Form->CBoxMesh()),
            Toggle(Form->CBox3colmod()),
            Toggle(Form->CBoxXCoords()),
            Toggle(Form->CBoxYCoords()),
            Toggle(Form->CBoxZcoords()),
            [this] { return ChooseFrameMode(); },
            [this] {
                Form->SBReset()->Click();
                Model.AngleX = 66;
                Model.AngleZ = 135;
                Model.Magnification = Model.ScaleX = Model.ScaleY = Model.ScaleZ = 1;
                Model.CentX = Plot()->Width() / 2;
                Model.CentY = Plot()->Height() / 2;
                return true;
            },
        };
    }

    void CheckPanelAgreesWithThePlot() const {
        const TPlot3D* P = Plot();
        EXPECT_EQ(P->ViewAngleX(), Model.AngleX);
        EXPECT_EQ(P->ViewAngleZ(), Model.AngleZ);
        EXPECT_EQ(P->Magnification(), Model.Magnification);
        EXPECT_EQ(P->ScaleFactX(), Model.ScaleX);
        EXPECT_EQ(P->ScaleFactY(), Model.ScaleY);
        EXPECT_EQ(P->ScaleFactZ(), Model.ScaleZ);
        EXPECT_EQ(P->CentX(), Model.CentX);
        EXPECT_EQ(P->CentY(), Model.CentY);
        EXPECT_EQ(P->ColorScaleHigh(), Model.ColorScaleHigh);
        EXPECT_EQ(P->ColorScaleLow(), Model.ColorScaleLow);
        EXPECT_EQ(Form->NLabX()->Value(), Model.LabelX);
        EXPECT_EQ(Form->NLabZ()->Value(), Model.LabelZ);
        EXPECT_EQ(Form->NLabMag()->Value(), Model.LabelMag);

        EXPECT_EQ(P->ColorHigh(), Form->CSelHigh()->SelColor());
        EXPECT_EQ(P->ColorMid(), Form->CselMid()->SelColor());
        EXPECT_EQ(P->ColorLow(), Form->CSelLow()->SelColor());
        EXPECT_EQ(P->ColorMesh(), Form->CSelGrid()->SelColor());
        EXPECT_EQ(P->ColorXCoords(), Form->ColSelX()->SelColor());
        EXPECT_EQ(P->ColorYCoords(), Form->ColSelY()->SelColor());
        EXPECT_EQ(P->ColorZCoords(), Form->ColSelZ()->SelColor());

        EXPECT_EQ(P->MeshVisible(), Form->CBoxMesh()->Checked());
        EXPECT_EQ(P->VisibleXCoords(), Form->CBoxXCoords()->Checked());
        EXPECT_EQ(P->VisibleYCoords(), Form->CBoxYCoords()->Checked());
        EXPECT_EQ(P->VisibleZCoords(), Form->CBoxZcoords()->Checked());
        const bool ThreeColors = Form->CBox3colmod()->Checked();
        EXPECT_EQ(P->ColorCodingMode(), ThreeColors ? ccmThreeColors : ccmTwoColors);
        EXPECT_EQ(Form->CselMid()->Enabled(), ThreeColors);
        EXPECT_EQ(Form->LblColMid()->Enabled(), ThreeColors);
        EXPECT_EQ(Form->CselMid()->Color(), ThreeColors ? clWhite : clBtnFace);

        const bool WireColors = P->ColorCubeFrame() == 0xE0E0E0 && P->ColorCubeHidLin() == 0x505050;
        const bool FaceColors = P->ColorCubeFrame() == 0x404040 && P->ColorCubeHidLin() == 0xB0B0B0;
        switch (Form->RGFrameMode()->ItemIndex()) {
            case 0:
                EXPECT_EQ(P->BoundBoxStyle(), bbNone);
                EXPECT_TRUE(WireColors || FaceColors);
                break;
            case 1:
                EXPECT_EQ(P->BoundBoxStyle(), bbFrame);
                EXPECT_TRUE(WireColors);
                break;
            default:
                EXPECT_EQ(P->BoundBoxStyle(), bbFaces);
                EXPECT_TRUE(FaceColors);
                break;
        }
    }

    // --- the resize phase ---

    // The plot fills what the panel leaves of the window, and its picture has the plot's size.
    bool LaidOut() const {
        const int ClientWidth = Form->ClientWidth(), ClientHeight = Form->ClientHeight();
        const int PlotWidth = std::max(ClientWidth - PanelWidth, 0);
        return Plot()->BoundsRect() == Rect(0, 0, PlotWidth, ClientHeight) &&
               Form->Panel2()->BoundsRect() ==
                   Rect(ClientWidth - PanelWidth, 0, ClientWidth, ClientHeight) &&
               Plot()->OffscreenBitmap()->Width() == PlotWidth &&
               Plot()->OffscreenBitmap()->Height() == ClientHeight;
    }

    void ResizeSomehow() {
        // Mostly sizes that leave room for the plot, now and then one narrower than the panel.
        if (Pick(0, 9) == 0)
            Resize(Pick(8, 500), Pick(28, 200));
        else
            Resize(Pick(500, 1700), Pick(200, 1000));
        if (!LaidOut()) NoteInconsistency("the plot does not fill the window left of the panel");
    }

    std::mt19937 Random{20240611};
    std::deque<TMove> Planned;
    TMouseReport Report;
    int MovesOverSurface = 0, MovesOffSurface = 0;
    int DragSteps[maRotZOnly + 1] = {};
    TPanelModel Model{};
    int Inconsistencies = 0;
    std::string FirstInconsistency;
};

void PrintFigures(const std::vector<TPhaseFigures>& Phases) {
    std::printf("\n%-7s %8s %14s %14s %14s %11s %8s %7s\n", "phase", "steps", "baseline KiB",
                "peak KiB", "final KiB", "growth KiB", "seconds", "probes");
    for (const TPhaseFigures& F : Phases)
        std::printf("%-7s %8d %14.1f %14.1f %14.1f %11.1f %8.1f %3d/%-3d\n", F.Name, F.Steps,
                    F.Baseline / 1024.0, F.Peak / 1024.0, F.Final / 1024.0,
                    (static_cast<double>(F.Peak) - static_cast<double>(F.Baseline)) / 1024.0,
                    F.Seconds, F.Probes, F.Checkpoints);
    std::fflush(stdout);
}

}  // namespace

TEST_F(SampleWindowSoak, HeapStaysSteadyWhilePictureAndLabelsFollowThePlot) {
    std::vector<TPhaseFigures> Phases;

    Form->CBoxGridCursor()->SetChecked(true);
    Phases.push_back(RunPhase(
        "mouse", 100000, [this] { SendPlannedMove(); },
        [this] { EXPECT_TRUE(LabelsShowTheView()) << View(); }, [this] { Planned.clear(); }));
    EXPECT_GT(MovesOverSurface, 0);
    EXPECT_GT(MovesOffSurface, 0);
    for (TMouseActMode Mode : {maRotate, maPan, maZoom, maRotAndZoom, maRotXOnly, maRotZOnly})
        EXPECT_GT(DragSteps[Mode], 0) << "mouse mode " << static_cast<int>(Mode);

    Model = ModelOfThePlot();
    const std::vector<std::function<bool()>> Changes = PanelChanges();
    Phases.push_back(RunPhase(
        "panel", 10000,
        [&] {
            while (!Changes[Pick(0, static_cast<int>(Changes.size()) - 1)]()) {
            }
        },
        [this] { CheckPanelAgreesWithThePlot(); }, [] {}));

    // From the view the window starts with, whose cells are large enough to probe.
    Form->SBReset()->Click();
    const TViewState ViewBeforeResizing = View();
    Phases.push_back(RunPhase(
        "resize", 1000, [this] { ResizeSomehow(); },
        [&] {
            EXPECT_TRUE(LaidOut());
            EXPECT_EQ(View(), ViewBeforeResizing);
        },
        // The heap is compared at one size: the pictures' bitmaps grow with the window.
        [this] { Resize(StoredWidth, StoredHeight); }));

    PrintFigures(Phases);
}
