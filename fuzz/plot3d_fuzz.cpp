// Drives one plot on a panel through a byte-coded sequence of property writes, data and size
// changes, paint brackets, handler behaviours and mouse input, each step followed by a paint,
// and checks after every step what the plot promises about its state. Handlers may delete the
// plot or the panel that owns it, and labels beside the plot may add or delete siblings while
// the panel repaints them.

#include <array>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "qtz/controls/QTZ_NumLab.h"
#include "qtz/platform/ExtCtrls.h"
#include "qtz/plot3d/QTZ_plot3d.h"

using namespace qtz;

namespace {

// Run stops at the first of three limits: this many steps, an input used up, or WorkBudget spent.
constexpr int MaxSteps = 64;
// A full 64 x 64 grid has 63 x 63 = 3969 cells, or 11907 units at CellWork 3. That is more than
// the whole WorkBudget, so one paint of it is the last step of its run.
constexpr int MaxGridSide = 64;
// A square of this side costs 800 x 800 / 50 = 12800 units, so like the largest grid it is painted
// once and then ends the run.
constexpr int MaxControlSide = 800;
// Most sizes stay small, so that a typical input paints in well under a millisecond a step.
constexpr int SmallControlSide = 160;
// The paint work one input may spend, roughly in microseconds of this build: a fixed part
// per paint (cube, axes, frame), one unit per PixelsPerWork pixels and CellWork per cell.
constexpr int64_t WorkBudget = 6000;
// At the starting size of 160 x 120 a paint costs 450 + 19200 / 50 = 834 units before any cell is
// counted. Seven such steps come to 5838, and the eighth passes 6000 and is the last.
constexpr int64_t PaintWork = 450;
constexpr int64_t PixelsPerWork = 50;
constexpr int64_t CellWork = 3;
// Bounds the pixels of an extreme size: two bitmaps of this many pixels stay small.
constexpr int64_t MaxExtremePixels = int64_t{1} << 20;

// Draws from four sources with equal chance: a fixed list of borderline values, any 64 bits at
// all, a small whole number, or a fraction. Callers must expect NaN, both infinities and negative
// zero, and filter them if they need finite values, as DrawScaleDirect does.
double AnyReal(FuzzedDataProvider& In) {
    static constexpr double Edges[] = {std::numeric_limits<double>::quiet_NaN(),
                                       -std::numeric_limits<double>::quiet_NaN(),
                                       HUGE_VAL,
                                       -HUGE_VAL,
                                       1e308,
                                       -1e308,
                                       DBL_MAX,
                                       -DBL_MAX,
                                       std::numeric_limits<double>::denorm_min(),
                                       -std::numeric_limits<double>::denorm_min(),
                                       DBL_MIN,
                                       0.0,
                                       -0.0,
                                       1,
                                       -1,
                                       0.5,
                                       90,
                                       180,
                                       270,
                                       360,
                                       720,
                                       -90,
                                       -360,
                                       0.001,
                                       100,
                                       1e-300,
                                       1e-7,
                                       0x1p53,
                                       -0x1p53,
                                       1e15,
                                       2147483648.0,
                                       -2147483649.0};
    switch (In.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return Pick(In, Edges);
        case 1:
            return std::bit_cast<double>(In.ConsumeIntegral<uint64_t>());
        case 2:
            return In.ConsumeIntegralInRange<int>(-1000, 1000);
        default:
            // Dividing by 64 is exact in binary, so these values carry no rounding error. They
            // span -1562.5 to 1562.5.
            return In.ConsumeIntegralInRange<int>(-100000, 100000) / 64.0;
    }
}

// The list holds both sides of the limits that CheckState demands: -2 and -3, 12 and 13 for
// DecPlace; 1 and 2, 20 and 21 for MinTick. Keep it in step with those limits, or their borders
// are met only by chance.
int AnyInt(FuzzedDataProvider& In) {
    static constexpr int Edges[] = {INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1, 0,      -1, 1,
                                    2,       -2,          -3,      12,          13,     20, 21,
                                    32767,   -32768,      65536,   -65536,      1 << 30};
    switch (In.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            return Pick(In, Edges);
        case 1:
            return In.ConsumeIntegral<int32_t>();
        default:
            return In.ConsumeIntegralInRange<int>(-1000, 1000);
    }
}

// Half the draws come from the list, which mixes plain RGB, named system colours and values with
// bits above the low 24. The other half are any 32 bits, so a colour property may hold something
// that is not a plain RGB value.
TColor AnyColor(FuzzedDataProvider& In) {
    static constexpr TColor Edges[] = {
        clBlack,        clWhite,   clNavy,       clYellow,           clGray, clBtnFace, clBtnShadow,
        clBtnHighlight, clWindow,  clWindowText, TColor(0x800000FF), -1,     INT_MIN,   INT_MAX,
        0x00FFFFFF,     0x01000000};
    if (In.ConsumeBool()) return Pick(In, Edges);
    return In.ConsumeIntegral<int32_t>();
}

// Mostly the named values and the first one past them; sometimes any byte.
template <typename E>
E AnyEnum(FuzzedDataProvider& In, int Count) {
    // One draw in four is a raw byte, so every caller must cope with values beyond the last named
    // one, even those that pass a Count that excludes them.
    if (In.ConsumeIntegralInRange<int>(0, 3) == 0)
        return static_cast<E>(In.ConsumeIntegral<uint8_t>());
    return static_cast<E>(In.ConsumeIntegralInRange<int>(0, Count));
}

// Each element's ordinal serves as its bit number in one input byte, so combinations that no real
// mouse produces, such as ssDouble without a button, come up as well.
TShiftState AnyShift(FuzzedDataProvider& In) {
    const uint8_t Bits = In.ConsumeIntegral<uint8_t>();
    TShiftState Shift;
    for (TShiftStateElement E : {ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble})
        if (Bits & (1u << E)) Shift.Include(E);
    return Shift;
}

// Seven draws in eight keep only the five known flags; the eighth passes all 32 bits on, so
// undefined flags reach the message handler too.
uint32_t AnyKeys(FuzzedDataProvider& In) {
    if (In.ConsumeIntegralInRange<int>(0, 7) == 0) return In.ConsumeIntegral<uint32_t>();
    return In.ConsumeIntegral<uint8_t>() &
           (MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL | MK_MIDDLE);
}

// A coordinate anywhere, or within a pixel of the control's extent.
int32_t AnyPosition(FuzzedDataProvider& In, int Extent) {
    switch (In.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return In.ConsumeIntegral<int32_t>();
        case 1:
            // Extent + 1 would overflow when the control is INT_MAX wide, which ResizeControl can
            // ask for, so that one extent stands in for its own successor.
            return Pick(In, {INT_MIN, INT_MAX, -1, 0, Extent,
                             Extent == INT_MAX ? Extent : Extent + 1, 32767, -32768});
        default:
            // The upper end is raised to 0 because the provider needs a range whose minimum does
            // not exceed its maximum.
            return In.ConsumeIntegralInRange<int32_t>(0, std::max(Extent, 0));
    }
}

// What the OnBeforeRenderPolygon handler does at every k-th cell. The last enumerator is the
// count; a mode at or above it, which a raw byte can give, is treated like pmDraw.
enum TPolygonMode : uint8_t {
    pmDraw,      // handler unassigned
    pmHandled,   // every k-th cell is handled by the application
    pmRecolour,  // every k-th cell gets the handler's colour
    pmRedirect,  // from the k-th cell on, drawing goes to another bitmap
    // The handler sets the canvas reference to null for the k-th cell.
    pmDropCanvas,
    // The handler calls Paint from inside the paint that called it.
    pmNestedPaint,
    pmRegrid,  // the handler resizes the data grid once
    // The handler throws THandlerFault through the renderer; Run catches it.
    pmThrow,
    pmPolygonModes
};

// What the OnBeforeDrawScaleLabel handler does to every k-th label: empty it, make it very long,
// replace it with input bytes, change or drop the canvas, or throw. As with TPolygonMode, the last
// enumerator is the count and modes from there on install no handler.
enum TLabelMode : uint8_t {
    lmDraw,
    lmEmpty,
    lmLong,
    lmBytes,
    lmRedirect,
    lmDropCanvas,
    lmThrow,
    lmLabelModes
};

// The last report of OnMouseMoveOverPlot. When OverPlot is false both cell numbers must be 0,
// which CheckCell enforces; cells themselves count from 1.
struct THover {
    bool OverPlot = false;
    int CellX = 0, CellY = 0;
};

// The event whose handler deletes the plot or its panel, once its countdown runs out.
enum TDoomEvent : uint8_t {
    deNone,
    dePolygon,
    deLabel,
    deRendered,
    deMouseAction,
    deHover,
    deSibling,  // the display handler of a label beside the plot
    deDoomEvents
};

// What a label beside the plot does when it is displayed.
enum TSiblingMode : uint8_t { smNone, smAddSibling, smDeleteSibling, smDoom, smSiblingModes };
// Repainting the panel can itself add labels, so without this cap their number would grow with
// every Repaint. Labels already deleted count too until Siblings drops them from the list.
constexpr size_t MaxSiblings = 12;

// Derives from std::runtime_error so that the catch in Run takes it along with refused sizes.
struct THandlerFault : std::runtime_error {
    THandlerFault() : std::runtime_error("handler") {}
};

// Owns the panel, the plot and the labels for one input and keeps its own record of what they
// should be doing. Handlers may delete the plot or the panel in the middle of nearly any call on
// them, so after such a call test Gone before using Plot or Parent again. The driver's own fields
// outlive both and may be used at any time.
class TDriver {
public:
    // The panel starts at 200 x 160 and the plot at 160 x 120. The three handlers set here stay
    // for the whole run; the polygon and label handlers come and go through ChooseHandlers.
    TDriver() {
        Parent.SetBounds(0, 0, SmallControlSide * 5 / 4, SmallControlSide);
        Plot.SetParent(&Parent);
        Plot.SetBounds(0, 0, SmallControlSide, SmallControlSide * 3 / 4);
        Spare.SetSize(16, 16);
        // Renders is how the rest of the driver learns that a paint took place. It is raised
        // before Strike, so a paint that ends in the plot's deletion is counted as well.
        Plot.OnDataRendered = [this](TObject*, TCanvas*&) {
            ++Renders;
            Strike(deRendered);
        };
        Plot.OnMouseAction = [this](TObject* Sender, int&, int&, double&, double&, double&,
                                    TShiftState) {
            Require(Sender == &Plot, "OnMouseAction comes from the plot");
            Strike(deMouseAction);
        };
        // The cell is stored and checked before Strike, because CheckCell reads the plot's grid
        // and Strike may delete the plot.
        Plot.OnMouseMoveOverPlot = [this](TObject*, bool OverPlot, TShiftState, int CellX,
                                          int CellY) {
            ++Hovers;
            Hovered = {OverPlot, CellX, CellY};
            CheckCell(OverPlot, CellX, CellY);
            Strike(deHover);
        };
    }

    // The panel takes the plot and the labels with it. If only the plot was deleted during the
    // run, the panel is still alive and is deleted here; if the panel went, there is nothing left
    // to do.
    ~TDriver() {
        if (ParentLiveness.Alive()) delete &Parent;
    }

    // One step is an operation, a paint if the operation caused none, the checks, and the charge
    // to Work. A handler's exception ends only the operation and the state checks still follow,
    // while a deletion ends the run.
    void Run(FuzzedDataProvider& In) {
        int64_t Work = 0;
        for (int Step = 0; Step < MaxSteps && In.remaining_bytes() > 0 && Work < WorkBudget;
             ++Step) {
            const int RendersBefore = Renders;
            const bool SuppressedBefore = Suppressed;
            bool Painted = false;
            try {
                Operate(In);
                // An operation that has already rendered is not painted again, which halves the
                // cost of steps that repaint by themselves.
                if (!Gone && Renders == RendersBefore) Plot.Paint();
                // Reached only without an exception, so a paint that a handler broke off never
                // counts as complete in CheckState.
                Painted = Renders > RendersBefore;
            } catch (const std::exception&) {
                // Handler faults and refused sizes leave the plot usable.
            }
            // A handler deleted the plot: what it owned went with it, and nothing dangles.
            if (Gone) {
                // Strike sets Gone before it deletes, so this confirms that the deletion went
                // through. The panel may have survived the plot, and then its list of controls is
                // still checked.
                Require(!PlotLiveness.Alive(), "a deleted plot is gone");
                if (ParentLiveness.Alive()) CheckSiblings();
                return;
            }
            // Both flags are needed: a step that lifts the suppression may render, and so may one
            // that began without it. Only a step suppressed at its start and at its end must leave
            // Renders alone.
            if (Suppressed && SuppressedBefore)
                Require(Renders == RendersBefore, "nothing renders while painting is suppressed");
            // pmRegrid may leave a draw order that belongs to another grid, and pmThrow one that
            // is only partly filled, so neither promises the numbering that CheckState looks for
            // after a complete paint.
            CheckState(Painted && PolygonMode != pmRegrid && PolygonMode != pmThrow);
            const TMatrix* Grid = Plot.DataGrid();
            // A handler that changes the grid while it is painted counts the cells it saw.
            const int64_t Paints = std::max(Renders - RendersBefore, 1);
            // Two paints of a 13 x 11 grid give 2 x 12 x 10 = 240 cells, or 720 units. If a
            // handler shrinks the grid to 1 x 1 halfway, the product falls to 0, and VisitedCells
            // still charges for the cells painted before that.
            const int64_t Cells = std::max<int64_t>(
                VisitedCells, Paints * (Grid->NrOfColumns() - 1) * (Grid->NrOfRows() - 1));
            // The product needs 64 bits, as one side may be close to INT_MAX. Paints is at least
            // 1, so steps that render nothing are charged as well and cannot run on for free.
            Work += Paints * (PaintWork + int64_t{Plot.Width()} * Plot.Height() / PixelsPerWork) +
                    CellWork * Cells;
            // Cleared every step, so that the next one is charged only for its own cells.
            VisitedCells = 0;
        }
    }

private:
    // Picks one operation from the next input bytes. Property writes hold three of the eighteen
    // numbers and so come up three times as often as the others. All choices come from In, so the
    // same input replays the same steps.
    void Operate(FuzzedDataProvider& In) {
        switch (In.ConsumeIntegralInRange<int>(0, 17)) {
            case 0:
            case 1:
            case 2:
                WriteProperty(In);
                break;
            case 3:
                ResizeGrid(In);
                break;
            case 4:
                WriteElement(In);
                break;
            case 5:
                FillGrid(In);
                break;
            case 6:
                ResizeControl(In);
                break;
            case 7:
                // Recorded before the call, so that the driver's copy is already right if the call
                // runs a handler or leaves by an exception.
                Suppressed = In.ConsumeBool();
                Plot.SuppressPaint(Suppressed);
                break;
            case 8:
                Plot.Reset();
                break;
            case 9: {
                // X and Y are read in statements of their own because C++ leaves the order in
                // which function arguments are evaluated open. Reading both inside the call could
                // make one input mean different things in different builds.
                const int16_t X = In.ConsumeIntegral<int16_t>();
                const int16_t Y = In.ConsumeIntegral<int16_t>();
                SendMessage(X, Y, AnyKeys(In));
                break;
            }
            case 10:
                Drag(In);
                break;
            case 11:
                MoveDirect(In);
                break;
            case 12:
                Buttons(In);
                break;
            case 13:
                ChooseHandlers(In);
                break;
            case 14:
                DrawScaleDirect(In);
                break;
            case 15:
                Siblings(In);
                break;
            case 16:
                // Elements of a braced list are evaluated from left to right, so the three reads
                // keep their order here, unlike arguments in a call.
                Doom = {AnyEnum<TDoomEvent>(In, deDoomEvents - 1), In.ConsumeBool(),
                        In.ConsumeIntegralInRange<int>(1, 8)};
                break;
            default:
                CheckColours(In);
                break;
        }
    }

    // The default never fires, since Strike is not called with deNone. The same holds for an event
    // value past the named ones, which AnyEnum can produce.
    struct TDoom {
        TDoomEvent Event = deNone;
        bool DeletesParent = false;
        int Countdown = 0;
    };

    // Deletes the plot or its panel when the doom names Event and its countdown ends; the
    // handler that calls it touches nothing of the plot afterwards.
    bool Strike(TDoomEvent Event) {
        // A true result tells the handler to return at once. It is also the answer once the plot
        // is gone, so handlers still called while the plot unwinds neither touch it nor delete it
        // twice.
        if (Gone) return true;
        // The countdown falls only when the event matches, because the first test short-circuits.
        // With deLabel and a countdown of 3, two labels bring it to 2 and 1 and are drawn as
        // usual; the third brings it to 0 and deletes.
        if (Doom.Event != Event || --Doom.Countdown > 0) return false;
        // Set before the delete, so that any handler that runs during destruction already finds it
        // true.
        Gone = true;
        if (Doom.DeletesParent)
            delete &Parent;
        else
            delete &Plot;
        return true;
    }

    // Labels beside the plot, on the same panel: added, repainted with the panel (their display
    // handlers may add or delete siblings, or delete the plot or panel), or given a value.
    void Siblings(FuzzedDataProvider& In) {
        // Dropping dead entries first means that the pick below can only land on a living label,
        // and it frees room under MaxSiblings.
        std::erase_if(Labels, [](const TSibling& Label) { return !Label.Liveness.Alive(); });
        switch (In.ConsumeIntegralInRange<int>(0, 2)) {
            case 0:
                AddSibling(AnyEnum<TSiblingMode>(In, smSiblingModes - 1));
                break;
            case 1:
                Parent.Repaint();
                break;
            default:
                // An empty list has to be skipped: size() - 1 would wrap round to a huge index.
                if (!Labels.empty())
                    Labels[In.ConsumeIntegralInRange<size_t>(0, Labels.size() - 1)].Label->SetValue(
                        In.ConsumeIntegral<int16_t>());
                break;
        }
        // With Gone set the panel may have been deleted too; Run then makes this check itself
        // after asking ParentLiveness.
        if (!Gone) CheckSiblings();
    }

    // Runs from Siblings and also from inside a label's display handler, so Labels can grow while
    // the panel is repainting its controls.
    void AddSibling(TSiblingMode Mode) {
        if (Labels.size() >= MaxSiblings) return;
        auto* Label = new TNumLab(&Parent);
        // Labels are 40 wide but only 9 apart, so neighbours overlap by 31 pixels.
        Label->SetBounds(static_cast<int>(Labels.size()) * 9, 2, 40, 16);
        // Mode is captured by value, since the handler lives on long after this call has returned.
        Label->OnBeforeDisplay = [this, Mode](TObject*, std::string&) {
            switch (Mode) {
                case smAddSibling:
                    // The new label gets smNone, so its own display adds nothing and one addition
                    // cannot set off a chain of them.
                    AddSibling(smNone);
                    break;
                case smDeleteSibling:
                    // Deletes the first living label, which may be the very one being displayed.
                    // Its entry stays in Labels with a dead Liveness, so the vector does not
                    // change under this loop; Siblings removes it later.
                    for (const TSibling& Other : Labels)
                        if (Other.Liveness.Alive()) {
                            delete Other.Label;
                            break;
                        }
                    break;
                case smDoom:
                    Strike(deSibling);
                    break;
                default:
                    break;
            }
        };
        Label->SetParent(&Parent);
        Labels.push_back({Label, TLiveness(*Label)});
    }

    // The panel lists the plot, while it lives, and every living label, each once.
    void CheckSiblings() {
        // Comparing counts catches both a deleted control still listed and one listed twice.
        int Living = PlotLiveness.Alive() ? 1 : 0;
        for (const TSibling& Label : Labels)
            if (Label.Liveness.Alive()) {
                ++Living;
                Require(Label.Label->Parent() == &Parent, "a label lies on the panel");
            }
        Require(Parent.ControlCount() == Living, "the panel lists exactly its living controls");
    }

    // Most writes can repaint, and a handler in that paint can delete the plot. A case that uses P
    // again after a write therefore tests Gone first; follow this in any case you add.
    void WriteProperty(FuzzedDataProvider& In) {
        TPlot3D& P = Plot;
        switch (In.ConsumeIntegralInRange<int>(0, 54)) {
            case 0:
                P.SetBoundBoxStyle(AnyEnum<TBoundingBox>(In, 3));
                break;
            case 1: {
                // Held in 64 bits because the upper limit, twice the width, does not fit an int
                // for the widest plots. With a width of 160, writing 1000 must read back as 320
                // and -1000 as -160. Only a write that changes the value is held to this.
                const int64_t Value = AnyInt(In), Old = P.CentX();
                P.SetCentX(static_cast<int>(Value));
                if (Gone) break;
                if (Value != Old)
                    Require(
                        P.CentX() == std::clamp(Value, -int64_t{P.Width()}, 2 * int64_t{P.Width()}),
                        "CentX is clamped to -Width..2 Width");
                break;
            }
            case 2: {
                // The same rule with the height: at 120, writing 1000 must give 240 and -1000 must
                // give -120.
                const int64_t Value = AnyInt(In), Old = P.CentY();
                P.SetCentY(static_cast<int>(Value));
                if (Gone) break;
                if (Value != Old)
                    Require(P.CentY() ==
                                std::clamp(Value, -int64_t{P.Height()}, 2 * int64_t{P.Height()}),
                            "CentY is clamped to -Height..2 Height");
                break;
            }
            case 3:
                P.SetColorFrame(AnyColor(In));
                break;
            case 4:
                P.SetColorBakGnd(AnyColor(In));
                break;
            case 5:
                P.SetColorCodeAvg(In.ConsumeBool());
                break;
            case 6:
                P.SetColorCubeFrame(AnyColor(In));
                break;
            case 7:
                P.SetColorCubeHidLin(AnyColor(In));
                break;
            case 8:
                P.SetColorCubeFaceLow(AnyColor(In));
                break;
            case 9:
                P.SetColorCubeFaceHigh(AnyColor(In));
                break;
            case 10:
                P.SetColorXCoords(AnyColor(In));
                break;
            case 11:
                P.SetColorYCoords(AnyColor(In));
                break;
            case 12:
                P.SetColorZCoords(AnyColor(In));
                break;
            case 13:
                P.SetColorMesh(AnyColor(In));
                break;
            case 14:
                P.SetColorHigh(AnyColor(In));
                break;
            case 15:
                P.SetColorMid(AnyColor(In));
                break;
            case 16:
                P.SetColorLow(AnyColor(In));
                break;
            case 17:
                P.SetColorScaleHigh(AnyReal(In));
                break;
            case 18:
                P.SetColorScaleLow(AnyReal(In));
                break;
            case 19:
                P.SetColorCodingMode(AnyEnum<TColorCodingMode>(In, 2));
                break;
            case 20: {
                // Only a change to one of these two schemes is expected to set the pair of
                // colours. Writing the scheme already in force checks nothing, since it need not
                // touch them.
                const TColorScheme Scheme = AnyEnum<TColorScheme>(In, 2);
                const TColorScheme Old = P.ColorScheme();
                P.SetColorScheme(Scheme);
                if (Gone) break;
                if (Scheme != Old && Scheme == csBWG)
                    Require(P.SchemeColorShadow() == clGray && P.SchemeColorLight() == clWhite,
                            "csBWG sets gray and white");
                if (Scheme != Old && Scheme == csSystem)
                    Require(P.SchemeColorShadow() == clBtnShadow &&
                                P.SchemeColorLight() == clBtnHighlight,
                            "csSystem sets the system colours");
                break;
            }
            case 21:
                P.SetDecPlaceX(AnyInt(In));
                break;
            case 22:
                P.SetDecPlaceY(AnyInt(In));
                break;
            case 23:
                P.SetDecPlaceZ(AnyInt(In));
                break;
            case 24:
                P.SetFrameStyle(AnyEnum<TFrameStyle>(In, 6));
                break;
            case 25:
                P.SetMeshVisible(In.ConsumeBool());
                break;
            case 26:
                P.SetMeshKind(AnyEnum<TMeshKind>(In, 5));
                break;
            case 27:
                P.SetMagnification(AnyReal(In));
                break;
            case 28:
                P.SetMouseAction(AnyEnum<TMouseActMode>(In, 15));
                break;
            case 29:
                P.SetMinTickX(AnyInt(In));
                break;
            case 30:
                P.SetMinTickY(AnyInt(In));
                break;
            case 31:
                P.SetMinTickZ(AnyInt(In));
                break;
            case 32:
                P.SetRangeXLow(AnyReal(In));
                break;
            case 33:
                P.SetRangeYLow(AnyReal(In));
                break;
            case 34:
                P.SetRangeZLow(AnyReal(In));
                break;
            case 35:
                P.SetRangeXHigh(AnyReal(In));
                break;
            case 36:
                P.SetRangeYHigh(AnyReal(In));
                break;
            case 37:
                P.SetRangeZHigh(AnyReal(In));
                break;
            case 38:
                P.SetScaleFactX(AnyReal(In));
                break;
            case 39:
                P.SetScaleFactY(AnyReal(In));
                break;
            case 40:
                P.SetScaleFactZ(AnyReal(In));
                break;
            case 41:
                P.SetViewAngleX(AnyReal(In));
                break;
            case 42:
                P.SetViewAngleZ(AnyReal(In));
                break;
            case 43:
                P.SetVisibleXCoords(In.ConsumeBool());
                break;
            case 44:
                P.SetVisibleYCoords(In.ConsumeBool());
                break;
            case 45:
                P.SetVisibleZCoords(In.ConsumeBool());
                break;
            case 46:
                P.SetVisible(In.ConsumeBool());
                break;
            case 47:
                // The parent would stretch a far too large plot across its own extent.
                if (P.Width() > MaxControlSide || P.Height() > MaxControlSide)
                    P.SetBounds(0, 0, SmallControlSide, SmallControlSide);
                if (Gone) break;
                P.SetAlign(AnyEnum<TAlign>(In, 6));
                break;
            case 48:
                P.SetDesigning(In.ConsumeIntegralInRange<int>(0, 7) == 0);
                break;
            case 49: {
                // Two writes of one axis: the second meets the first as its partner.
                const double Value = AnyReal(In);
                // Writing 5 to both ends asks for an empty range, yet CheckState demands bounds
                // that are finite and apart, so the plot has to settle the conflict itself.
                P.SetRangeZLow(Value);
                if (Gone) break;
                P.SetRangeZHigh(Value);
                break;
            }
            case 50: {
                // The same conflict from the other side, with the high bound written first.
                const double Value = AnyReal(In);
                P.SetRangeXHigh(Value);
                if (!Gone) P.SetRangeXLow(Value);
                break;
            }
            case 51: {
                // The colour scale is held to a stricter rule than the axes: low must stay below
                // high, not merely differ from it.
                const double Value = AnyReal(In);
                P.SetColorScaleLow(Value);
                if (!Gone) P.SetColorScaleHigh(Value);
                break;
            }
            default: {
                // A batch of changes under one suppressed paint.
                P.SuppressPaint(true);
                // No test of Gone is needed between these writes: a suppressed plot must not
                // render, so no rendering handler can run until the suppression is lifted.
                P.SetViewAngleX(AnyReal(In));
                P.SetViewAngleZ(AnyReal(In));
                P.SetMagnification(AnyReal(In));
                P.SetCentX(AnyInt(In));
                P.SetCentY(AnyInt(In));
                // Cleared before the call, which may paint and leave by a handler's exception;
                // CheckState would otherwise compare against the old value.
                Suppressed = false;
                P.SuppressPaint(false);
                break;
            }
        }
    }

    // Mostly a few cells each way; sometimes up to the largest side.
    int GridSide(FuzzedDataProvider& In) {
        // Starts at -1 so that negative and zero sizes reach the matrix too. Three draws in four
        // stop at 12, which keeps the cost per step low.
        return In.ConsumeIntegralInRange<int>(
            -1, In.ConsumeIntegralInRange<int>(0, 3) == 0 ? MaxGridSide : 12);
    }

    void ResizeGrid(FuzzedDataProvider& In) {
        TMatrix* Grid = Plot.DataGrid();
        switch (In.ConsumeIntegralInRange<int>(0, 3)) {
            case 0:
                Grid->SetNrOfColumns(GridSide(In));
                break;
            case 1:
                Grid->SetNrOfRows(GridSide(In));
                break;
            case 2:
                // A single element has no cells, as a cell needs two columns and two rows, so the
                // next paint has no surface to draw.
                Grid->Resize(1, 1);
                break;
            default:
                // Read before the call so that columns always take their bytes before rows.
                const int Columns = GridSide(In);
                Grid->Resize(Columns, GridSide(In));
                break;
        }
    }

    void WriteElement(FuzzedDataProvider& In) {
        TMatrix* Grid = Plot.DataGrid();
        // Elements count from 1, so the range takes in two indices below the grid, -1 and 0, and
        // one above it, to try writes outside the matrix.
        const int Column = In.ConsumeIntegralInRange<int>(-1, Grid->NrOfColumns() + 1);
        const int Row = In.ConsumeIntegralInRange<int>(-1, Grid->NrOfRows() + 1);
        Grid->SetElement(Column, Row, AnyReal(In));
    }

    // The whole grid from a constant, a ramp over the ranges, or values of the input in turn.
    void FillGrid(FuzzedDataProvider& In) {
        TMatrix* Grid = Plot.DataGrid();
        const int Kind = In.ConsumeIntegralInRange<int>(0, 2);
        const double A = AnyReal(In), B = AnyReal(In);
        for (int i = 1; i <= Grid->NrOfColumns(); ++i)
            for (int j = 1; j <= Grid->NrOfRows(); ++j) {
                double v = A;
                // The value depends only on i - j, so it is constant along each diagonal: with A =
                // 1 and B = 0.5, element (3, 1) is 2. Extreme A and B can give an infinity or NaN,
                // which the grid has to take as well.
                if (Kind == 1) v = A + B * (i - j);
                // Once the input runs out the rest of the grid is filled with B, so a short input
                // still sets every element.
                if (Kind == 2) v = In.remaining_bytes() > 0 ? AnyReal(In) : B;
                Grid->SetElement(i, j, v);
            }
    }

    int ControlSide(FuzzedDataProvider& In) {
        return In.ConsumeIntegralInRange<int>(
            -1, In.ConsumeIntegralInRange<int>(0, 3) == 0 ? MaxControlSide : SmallControlSide);
    }

    void ResizeControl(FuzzedDataProvider& In) {
        switch (In.ConsumeIntegralInRange<int>(0, 4)) {
            case 0: {
                // The parent places an aligned plot.
                const int Width = ControlSide(In);
                Parent.SetBounds(0, 0, Width, ControlSide(In));
                return;
            }
            case 1: {
                // One side far beyond any screen, the other small enough to keep memory low;
                // or both huge, which the surface refuses before allocating.
                static constexpr int Huge[] = {INT_MAX, INT_MAX - 1, 1 << 30, 1 << 24,
                                               1 << 20, 100000,      40000};
                const int Long = Pick(In, Huge);
                // Aligned, the parent would keep the long side and give its own to the other.
                Plot.SetAlign(alNone);
                // Changing the alignment can move and repaint the plot, and so delete it.
                if (Gone) return;
                // Keeps Long x Short within MaxExtremePixels: up to 26 for 40000, 10 for 100000, 1
                // for 1 << 20, and 0 for anything longer.
                const int Short =
                    In.ConsumeIntegralInRange<int>(0, static_cast<int>(MaxExtremePixels / Long));
                const bool Wide = In.ConsumeBool();
                if (In.ConsumeIntegralInRange<int>(0, 7) == 0)
                    Plot.SetBounds(0, 0, Long, Long);
                else
                    Plot.SetBounds(0, 0, Wide ? Long : Short, Wide ? Short : Long);
                return;
            }
            case 2: {
                // A place at the edge of the plane shortens the size.
                const int Left = AnyInt(In), Top = AnyInt(In), Width = ControlSide(In);
                Plot.SetBounds(Left, Top, Width, ControlSide(In));
                return;
            }
            default: {
                const int Width = ControlSide(In);
                Plot.SetBounds(Plot.Left(), Plot.Top(), Width, ControlSide(In));
                return;
            }
        }
    }

    // Sends a mouse-move message and compares the plot with a snapshot taken before it. The
    // coordinates are 16 bits wide, as in the message; MoveDirect covers larger ones.
    void SendMessage(int16_t X, int16_t Y, uint32_t Keys) {
        const TView Before = View();
        const int RendersBefore = Renders, HoversBefore = Hovers;
        TWMMouseMove Message{X, Y, Keys};
        Plot.WMMouseMove(Message);
        if (Gone) return;
        Require(Hovers == HoversBefore + 1, "every mouse-move message reports the hovered cell");
        CheckPointerOverCell(Hovered, X, Y);
        CheckMovement(Before, RendersBefore, KeysToShiftState(Keys), X, Y);
    }

    // A movement without buttons saves the drag start; then movements with buttons held.
    void Drag(FuzzedDataProvider& In) {
        // One pixel beyond the control on either side, -1 to 161 for a width of 160, and capped at
        // 32767 to fit the message's 16 bits.
        auto Inside = [&](int Extent) {
            return static_cast<int16_t>(In.ConsumeIntegralInRange<int>(
                -1, static_cast<int>(std::clamp<int64_t>(int64_t{Extent} + 1, 0, 32767))));
        };
        const int16_t StartX = Inside(Plot.Width()), StartY = Inside(Plot.Height());
        // Clearing the two low bits drops the left and right buttons, so this movement saves the
        // drag start that the ones below are measured from.
        SendMessage(StartX, StartY, AnyKeys(In) & ~3u);
        const int Moves = In.ConsumeIntegralInRange<int>(1, 3);
        // One button is always added, so each of the following movements counts as a drag whatever
        // AnyKeys returned.
        const uint32_t Keys = AnyKeys(In) | (In.ConsumeBool() ? MK_LBUTTON : MK_RBUTTON);
        // Gone is tested before each round because Inside asks the plot for its size.
        for (int k = 0; k < Moves && !Gone; ++k) {
            const int16_t X = Inside(Plot.Width());
            SendMessage(X, Inside(Plot.Height()), Keys);
        }
    }

    // The drag and the hit test at positions beyond what a message carries.
    void MoveDirect(FuzzedDataProvider& In) {
        const int X = AnyPosition(In, Plot.Width());
        const int Y = AnyPosition(In, Plot.Height());
        const TShiftState Shift = AnyShift(In);
        const TView Before = View();
        const int RendersBefore = Renders;
        Plot.MouseMove(Shift, X, Y);
        if (Gone) return;
        CheckMovement(Before, RendersBefore, Shift, X, Y);
        // Starting at -1 shows whether HitTest really writes its results: after a miss CheckCell
        // requires 0, 0, and a value left untouched would fail.
        int CellX = -1, CellY = -1;
        const bool OverPlot = Plot.HitTest(X, Y, CellX, CellY);
        CheckCell(OverPlot, CellX, CellY);
        CheckPointerOverCell({OverPlot, CellX, CellY}, X, Y);
    }

    // The properties that a drag can change. The doubles are compared exactly, because a movement
    // that drags nothing must not write them at all.
    struct TView {
        int CentX, CentY;
        double AngleX, AngleZ, Magnification;
        friend bool operator==(const TView&, const TView&) = default;
    };
    TView View() const {
        return {Plot.CentX(), Plot.CentY(), Plot.ViewAngleX(), Plot.ViewAngleZ(),
                Plot.Magnification()};
    }

    // A movement without the left or right button saves the drag start; one outside the
    // control, without a button or in an action the plot does not handle leaves the view and
    // the picture as they were.
    void CheckMovement(const TView& Before, int RendersBefore, TShiftState Shift, int X, int Y) {
        // The middle button does not count: with it alone held, the movement still has to save the
        // drag start.
        const bool Button = Shift.Contains(ssLeft) || Shift.Contains(ssRight);
        if (!Button)
            Require(Plot.DragStartX() == X && Plot.DragStartY() == Y &&
                        Plot.DragStartCentX() == Before.CentX &&
                        Plot.DragStartCentY() == Before.CentY &&
                        Plot.DragStartAngleX() == Before.AngleX &&
                        Plot.DragStartAngleZ() == Before.AngleZ &&
                        Plot.DragStartMagnif() == Before.Magnification,
                    "a movement without buttons saves the drag start");
        // Both edges belong to the control: on a width of 160, X = 160 is inside and 161 outside.
        const bool Outside = X < 0 || X > Plot.Width() || Y < 0 || Y > Plot.Height();
        const TMouseActMode Action = Plot.MouseAction();
        const bool Handled = Action == maRotate || Action == maRotXOnly || Action == maRotZOnly ||
                             Action == maZoom || Action == maPan || Action == maRotAndZoom;
        if (!Button || Outside || !Handled)
            Require(View() == Before && Renders == RendersBefore,
                    "a movement that drags nothing leaves the view and the picture");
    }

    // Makes no check of its own. The handler behind these calls may delete the plot, so nothing of
    // it is read afterwards; Run checks the state at the end of the step.
    void Buttons(FuzzedDataProvider& In) {
        const TMouseButton Button = AnyEnum<TMouseButton>(In, 3);
        const int X = AnyPosition(In, Plot.Width());
        const int Y = AnyPosition(In, Plot.Height());
        if (In.ConsumeBool())
            Plot.MouseDown(Button, AnyShift(In), X, Y);
        else
            Plot.MouseUp(Button, AnyShift(In), X, Y);
    }

    void ChooseHandlers(FuzzedDataProvider& In) {
        if (In.ConsumeBool()) {
            const TPolygonMode Mode = AnyEnum<TPolygonMode>(In, pmPolygonModes - 1);
            // Every parameter is read whatever the mode, so changing the mode alone does not shift
            // the meaning of the bytes that follow.
            const int Every = In.ConsumeIntegralInRange<int>(1, 64);
            const TColor Colour = AnyColor(In);
            ChoosePolygonHandler(Mode, Every, Colour,
                                 In.ConsumeIntegralInRange<int>(1, MaxGridSide));
        } else {
            const TLabelMode Mode = AnyEnum<TLabelMode>(In, lmLabelModes - 1);
            const int Every = In.ConsumeIntegralInRange<int>(1, 16);
            ChooseLabelHandler(Mode, Every, In.ConsumeRandomLengthString(32));
        }
    }

    void ChoosePolygonHandler(TPolygonMode Mode, int Every, TColor Colour, int Side) {
        // Stored for Run, which must know whether a paint under this handler can be taken as
        // complete.
        PolygonMode = Mode;
        if (Mode == pmDraw || Mode >= pmPolygonModes) {
            Plot.OnBeforeRenderPolygon = nullptr;
            return;
        }
        // Count lives inside the handler: it runs on from one paint to the next and starts again
        // at 0 only when a new handler is chosen.
        Plot.OnBeforeRenderPolygon = [this, Mode, Every, Colour, Side, Count = 0](
                                         TObject*, TCanvas*& Canvas, bool& Handled, int CellX,
                                         int CellY, TQuad, TColor& color) mutable {
            // Raised before anything that can throw or delete, so that each cell visited is
            // charged.
            ++VisitedCells;
            const TMatrix* Grid = Plot.DataGrid();
            // A grid of N columns has N - 1 cells across, hence the strict upper bounds. Under
            // pmRegrid the paint may still be going through the old grid's cells after the size
            // has changed, so no bound holds there.
            Require(Mode == pmRegrid || (CellX >= 1 && CellY >= 1 && CellX < Grid->NrOfColumns() &&
                                         CellY < Grid->NrOfRows()),
                    "OnBeforeRenderPolygon names a cell of the grid");
            if (Strike(dePolygon)) return;
            // With Every = 3 the handler acts on cells 3, 6, 9 and so on, and leaves the others to
            // be drawn normally.
            if (++Count % Every != 0) return;
            switch (Mode) {
                case pmHandled:
                    Handled = true;
                    break;
                case pmRecolour:
                    color = Colour;
                    break;
                case pmRedirect:
                    Canvas = Spare.Canvas();
                    break;
                case pmDropCanvas:
                    Canvas = nullptr;
                    break;
                case pmNestedPaint:
                    // Once per handler: a nested paint at every cell would square the work.
                    if (Nesting == 0 && Count == Every) {
                        ++Nesting;
                        Plot.Paint();
                        --Nesting;
                    }
                    break;
                case pmRegrid:
                    if (Nesting == 0 && Count == Every) {
                        ++Nesting;
                        Plot.DataGrid()->Resize(Side, Side);
                        --Nesting;
                    }
                    break;
                default:
                    // Only pmThrow gets here, since pmDraw and the modes past the last one never
                    // install the handler.
                    throw THandlerFault();
            }
        };
    }

    // Bytes is copied into the handler, which outlives this call.
    void ChooseLabelHandler(TLabelMode Mode, int Every, std::string Bytes) {
        if (Mode == lmDraw || Mode >= lmLabelModes) {
            Plot.OnBeforeDrawScaleLabel = nullptr;
            return;
        }
        Plot.OnBeforeDrawScaleLabel = [this, Mode, Every, Bytes, Count = 0](
                                          TObject*, TCanvas*& Canvas, TP3ScaleKind ScaleType,
                                          std::string& Label, int, int) mutable {
            // Ordinary painting must name only the three axes. DrawScaleDirect may pass any kind,
            // and sets DirectScale for as long as it does.
            Require(DirectScale || ScaleType <= skZ, "the renderer draws the X, Y and Z axes");
            if (Strike(deLabel)) return;
            if (++Count % Every != 0) return;
            switch (Mode) {
                case lmEmpty:
                    Label.clear();
                    break;
                case lmLong:
                    Label.assign(200, 'W');
                    break;
                case lmBytes:
                    Label = Bytes;
                    break;
                case lmRedirect:
                    // Spare belongs to the driver, so this canvas stays valid however the plot
                    // changes. At 16 x 16 it is smaller than most labels, so drawing runs over its
                    // edge.
                    Canvas = Spare.Canvas();
                    break;
                case lmDropCanvas:
                    Canvas = nullptr;
                    break;
                default:
                    throw THandlerFault();
            }
        };
    }

    // One axis at any place on the canvas, of any kind, over any two distinct finite values.
    void DrawScaleDirect(FuzzedDataProvider& In) {
        const TP3ScaleKind Kind = AnyEnum<TP3ScaleKind>(In, 3);
        const int StartX = AnyPosition(In, Plot.Width()), StartY = AnyPosition(In, Plot.Height());
        const int EndX = AnyPosition(In, Plot.Width()), EndY = AnyPosition(In, Plot.Height());
        const double Low = AnyReal(In), High = AnyReal(In);
        // An axis needs two distinct finite ends; other pairs are dropped and the step goes on to
        // its usual paint.
        if (!std::isfinite(Low) || !std::isfinite(High) || Low == High) return;
        DirectScale = true;
        try {
            Plot.DrawScale(Plot.OffscreenBitmap()->Canvas(), Kind, StartX, StartY, EndX, EndY, Low,
                           High);
        } catch (...) {
            // Without this reset a handler's exception would leave the flag set, and later paints
            // could name any scale kind unnoticed. The rethrow lets Run treat it like any other
            // handler fault.
            DirectScale = false;
            throw;
        }
        DirectScale = false;
    }

    // The ends of the colour scale give the end colours; every colour is a plain RGB value.
    void CheckColours(FuzzedDataProvider& In) {
        // A colour property may hold more than 24 bits while the result may not, so the expected
        // value is masked: a ColorLow of -1 must come out as 0xFFFFFF.
        const TColor Low = Plot.ValueToColor(Plot.ColorScaleLow());
        const TColor High = Plot.ValueToColor(Plot.ColorScaleHigh());
        Require(Low == (Plot.ColorLow() & 0xFFFFFF), "ColorScaleLow gives ColorLow");
        Require(High == (Plot.ColorHigh() & 0xFFFFFF), "ColorScaleHigh gives ColorHigh");
        // The value may be NaN or infinite, and even then the result must fit in 24 bits.
        const TColor Any = Plot.ValueToColor(AnyReal(In));
        Require((Any & ~0xFFFFFF) == 0, "ValueToColor gives a plain RGB colour");
    }

    void CheckCell(bool OverPlot, int CellX, int CellY) {
        const TMatrix* Grid = Plot.DataGrid();
        if (!OverPlot) {
            Require(CellX == 0 && CellY == 0, "no cell under the pointer reads as 0, 0");
            return;
        }
        // A cell is named by its lowest corner, so with 12 columns the last one is 11.
        Require(CellX >= 1 && CellX < Grid->NrOfColumns() && CellY >= 1 && CellY < Grid->NrOfRows(),
                "the cell under the pointer lies in the grid");
    }

    // A reported cell lies under the pointer: within the box of its corners' screen points.
    void CheckPointerOverCell(const THover& Hover, int X, int Y) {
        if (!Hover.OverPlot) return;
        // The box starts inside out, so the first corner sets all four sides.
        int64_t Left = INT64_MAX, Right = INT64_MIN, Top = INT64_MAX, Bottom = INT64_MIN;
        for (int k = 0; k < 4; ++k) {
            // Goes round the corners: k = 0, 1, 2, 3 adds (0,0), (1,0), (1,1), (0,1) to the cell's
            // own numbers.
            const int i = Hover.CellX + (k == 1 || k == 2), j = Hover.CellY + (k >= 2);
            const int64_t VX = Plot.VertexScreenX()->Element(i, j);
            const int64_t VY = Plot.VertexScreenY()->Element(i, j);
            Left = std::min(Left, VX);
            Right = std::max(Right, VX);
            Top = std::min(Top, VY);
            Bottom = std::max(Bottom, VY);
        }
        // The box can be larger than the quad inside it, so this rejects a clearly wrong cell but
        // does not prove an exact hit.
        Require(X >= Left && X <= Right && Y >= Top && Y <= Bottom,
                "the reported cell lies under the pointer");
    }

    // CompletePaint: the step ended in a paint that no handler cut short or fed a new grid.
    void CheckState(bool CompletePaint) {
        const TPlot3D& P = Plot;
        const TMatrix* Grid = P.DataGrid();
        const int NC = Grid->NrOfColumns(), NR = Grid->NrOfRows();
        for (const TIntMatrix* M : {P.VertexScreenX(), P.VertexScreenY(), P.CellDrawOrder()})
            Require(M->NrOfColumns() == NC && M->NrOfRows() == NR,
                    "the vertex matrices have the data grid's size");

        // NaN fails both comparisons, so an angle that is not a number is caught here as well.
        Require(P.ViewAngleX() >= 0 && P.ViewAngleX() <= 360, "ViewAngleX lies in 0..360");
        Require(P.ViewAngleZ() >= 0 && P.ViewAngleZ() <= 360, "ViewAngleZ lies in 0..360");
        Require(P.ColorScaleLow() < P.ColorScaleHigh(), "ColorScaleLow < ColorScaleHigh");
        // Low may lie above High on an axis, so only their difference is demanded.
        for (auto [Low, High] :
             {std::pair{P.RangeXLow(), P.RangeXHigh()}, std::pair{P.RangeYLow(), P.RangeYHigh()},
              std::pair{P.RangeZLow(), P.RangeZHigh()}})
            Require(std::isfinite(Low) && std::isfinite(High) && Low != High,
                    "the range bounds are finite and apart");
        Require(P.Magnification() >= 0.001 && P.Magnification() <= 100,
                "Magnification lies in 0.001..100");
        for (int Value : {P.DecPlaceX(), P.DecPlaceY(), P.DecPlaceZ()})
            Require(Value >= -2 && Value <= 12, "DecPlace lies in -2..12");
        for (int Value : {P.MinTickX(), P.MinTickY(), P.MinTickZ()})
            Require(Value >= 2 && Value <= 20, "MinTick lies in 2..20");
        Require(P.PaintSuppressed() == Suppressed, "PaintSuppressed follows SuppressPaint");
        Require(P.Width() >= 0 && P.Height() >= 0, "the size is never negative");
        Require(P.Surface()->Width() == P.Width() && P.Surface()->Height() == P.Height(),
                "the surface has the control's size");

        // The rotation always matches the angles, screen x never depends on Z, and the Z axis
        // starts at the lower end of a vertical edge.
        std::array<double, 9> Rot;
        // Maps k to a row and a column from 1: k = 5 is row 2, column 3. The copy is needed
        // because CalcRotMatrix overwrites the matrix it is compared with.
        for (int k = 0; k < 9; ++k) Rot[k] = P.RotMat(k / 3 + 1, k % 3 + 1);
        Plot.CalcRotMatrix();
        // Comparing bits is stricter than ==: it tells 0.0 from -0.0, so even a change of sign on
        // a zero shows up as a stale matrix.
        for (int k = 0; k < 9; ++k)
            Require(std::bit_cast<uint64_t>(Rot[k]) ==
                        std::bit_cast<uint64_t>(P.RotMat(k / 3 + 1, k % 3 + 1)),
                    "RotMat follows the view angles");
        Require(P.RotMat(1, 3) == 0, "RotMat[1][3] is 0");
        Require(P.RightmostEdgeCorner() % 2 == 0, "the Z axis starts at an even corner");
        // Corner numbers run from 0 to 7, and opposite ones add up to 7, such as 2 and 5.
        Require(P.FrontCorner() == 7 - P.BackCorner(), "front and back corners are opposite");

        // A complete paint of a grid with cells numbers every vertex in 1..NC x NR.
        if (CompletePaint && NC >= 2 && NR >= 2) {
            Require(P.OffscreenBitmap()->Width() == P.Width() &&
                        P.OffscreenBitmap()->Height() == P.Height(),
                    "the bitmap has the control's size after a paint");
            const int64_t Last = int64_t{NC} * NR;
            for (int i = 1; i <= NC; ++i)
                for (int j = 1; j <= NR; ++j) {
                    const int Order = P.CellDrawOrder()->Element(i, j);
                    // Only the range is checked; two vertices with the same number would pass.
                    Require(Order >= 1 && Order <= Last, "CellDrawOrder lies in 1..NC x NR");
                }
        }
    }

    // The panel owns the plot, so deleting the panel deletes both.
    TPanel& Parent = *new TPanel(nullptr);
    // Members are initialised in the order they are declared, so Parent must stay above Plot, and
    // both above the two liveness trackers built from them.
    TPlot3D& Plot = *new TPlot3D(&Parent);
    // Tells whether the object still exists without touching it, which the reference alone cannot
    // do.
    TLiveness ParentLiveness{Parent};
    TLiveness PlotLiveness{Plot};
    // Label may be used only while Liveness says it is alive, since a handler can delete it and
    // the entry stays behind.
    struct TSibling {
        TNumLab* Label;
        TLiveness Liveness;
    };
    std::vector<TSibling> Labels;
    TDoom Doom;
    // Set once by Strike and never cleared; from then on Plot, and perhaps Parent, refers to a
    // deleted object.
    bool Gone = false;
    TBitmap Spare;
    int Renders = 0;
    int Hovers = 0;
    int64_t VisitedCells = 0;
    THover Hovered;
    int Nesting = 0;
    // What the plot should report as PaintSuppressed; every call of SuppressPaint whose effect
    // outlasts its step must update it.
    bool Suppressed = false;
    TPolygonMode PolygonMode = pmDraw;
    bool DirectScale = false;
};

}  // namespace

// Each input gets a fresh driver, so no handler, size or count carries over and a failing input
// can be replayed alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider In(Data, Size);
    TDriver Driver;
    Driver.Run(In);
    return 0;
}
