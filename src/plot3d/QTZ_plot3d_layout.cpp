// TPlot3D: the tick labels kept apart and the box's front edges kept off the surface, beside
// the specified picture.
#include "QTZ_plot3d_renderer.h"
#include "QTZ_plot3d_shape.h"

namespace qtz {

// Admits a label's box only if it clears those already taken, so the first to ask wins; DrawAxes
// empties the list before each set of axes. The setters store a checked name with the flag derived
// from it, then repaint.
bool TChartLayout::TakeLabel(const TRect& Box) {
    // Only the new box grows, so the gap is demanded once; the box stored below stays ungrown.
    const TRect Apart{Box.Left - 1, Box.Top - 1, Box.Right + 1, Box.Bottom + 1};
    for (const TRect& Drawn : LabelBoxes)
        if (!IntersectRect(Apart, Drawn).IsEmpty()) return false;
    LabelBoxes.push_back(Box);
    return true;
}

const std::string& TPlot3D::OverlappingLabels() const {
    return FRenderer->Layout.OverlappingLabelsName;
}

void TPlot3D::SetOverlappingLabels(const std::string& Value) {
    TChartLayout& Layout = FRenderer->Layout;
    if (Value == Layout.OverlappingLabelsName) return;
    // An empty name passes and acts as drawn, and a refused one throws before anything is stored.
    if (!Value.empty() && Value != "drawn" && Value != "left-out")
        throw EQTZError("Overlapping labels are drawn or left-out, not \"" + Value + "\"");
    Layout.OverlappingLabelsName = Value;
    Layout.LabelsApart = Value == "left-out";
    Paint();
}

std::vector<std::string> TPlot3D::OverlappingLabelsNames() {
    return {"drawn", "left-out"};
}

const std::string& TPlot3D::FrontEdges() const {
    return FRenderer->Layout.FrontEdgesName;
}

void TPlot3D::SetFrontEdges(const std::string& Value) {
    TChartLayout& Layout = FRenderer->Layout;
    if (Value == Layout.FrontEdgesName) return;
    const bool Behind = Value == "behind";
    if (!Behind && !Value.empty() && Value != "over")
        throw EQTZError("The front edges are drawn over or behind the surface, not \"" + Value +
                        "\"");
    Layout.FrontEdgesName = Value;
    Layout.EdgesBehind = Behind;
    // Painting comes last, as handlers it runs may delete the plot, after which Layout must not be
    // touched.
    Paint();
}

std::vector<std::string> TPlot3D::FrontEdgesNames() {
    return {"over", "behind"};
}

}  // namespace qtz
