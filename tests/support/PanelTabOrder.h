// The order in which Tab walks the sample window's panel: the order of its layout list.
#pragma once

#include <vector>

#include "app/uplot3d.h"

inline std::vector<qtz::TWinControl*> PanelTabOrder(const qtz::TForm1& Form) {
    return {Form.ScrBarAngleZ(), Form.ScrBarAngleX(),    Form.CSelHigh(),       Form.CSelLow(),
            Form.CSelGrid(),     Form.ScrBarMagnif(),    Form.BButExit(),       Form.CBoxMesh(),
            Form.CselMid(),      Form.ScrBarColorHigh(), Form.CBox3colmod(),    Form.ScrBarSclZ(),
            Form.ScrBarSclY(),   Form.ScrBarSclX(),      Form.CBoxGridCursor(), Form.CBoxXCoords(),
            Form.CBoxYCoords(),  Form.CBoxZcoords(),     Form.ColSelX(),        Form.ColSelY(),
            Form.ColSelZ(),      Form.RGFrameMode()};
}
