// The side panel of the view: every control edits a property of the plot and follows it
// when the plot changes it, by a drag or a reload; and the cell cursor, which is the viewer's.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include "qtz/widgets/Plot3DWidget.h"
#include "view/CellCursor.h"

namespace qtz::view {

// A button that shows a colour and lets the user pick another.
class TColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit TColorButton(const QString& Title, QWidget* Parent = nullptr);
    QColor color() const { return FColor; }
    void setColor(const QColor& Color);

signals:
    void colorPicked(const QColor& Color);

private slots:
    void pick();

private:
    QString FTitle;
    QColor FColor;
};

class TViewPanel : public QWidget {
    Q_OBJECT
public:
    // Edits Plot and Cursor, the cursor on Plot.
    TViewPanel(TPlot3DWidget* Plot, TCellCursor* Cursor, QWidget* Parent = nullptr);

    QDoubleSpinBox* viewAngleX() const { return FViewAngleX; }
    QDoubleSpinBox* viewAngleZ() const { return FViewAngleZ; }
    QDoubleSpinBox* magnification() const { return FMagnification; }
    QComboBox* colorCoding() const { return FColorCoding; }
    QComboBox* meshKind() const { return FMeshKind; }
    QCheckBox* meshVisible() const { return FMeshVisible; }
    QComboBox* boundBox() const { return FBoundBox; }
    QComboBox* frameStyle() const { return FFrameStyle; }
    QCheckBox* cellCursor() const { return FCellCursor; }
    TColorButton* cursorColor() const { return FCursorColor; }

private:
    QWidget* viewGroup();
    QWidget* colorGroup();
    QWidget* meshGroup();
    QWidget* axesGroup();

    TPlot3DWidget* FPlot;
    TCellCursor* FCursor;
    QDoubleSpinBox* FViewAngleX = nullptr;
    QDoubleSpinBox* FViewAngleZ = nullptr;
    QDoubleSpinBox* FMagnification = nullptr;
    QComboBox* FColorCoding = nullptr;
    QComboBox* FMeshKind = nullptr;
    QCheckBox* FMeshVisible = nullptr;
    QComboBox* FBoundBox = nullptr;
    QComboBox* FFrameStyle = nullptr;
    QCheckBox* FCellCursor = nullptr;
    TColorButton* FCursorColor = nullptr;
};

}  // namespace qtz::view
