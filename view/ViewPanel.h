// The side panel of the view: every control edits a setting of the plot and follows it when
// the plot changes it, by a drag or a reload; and the cell cursor, which is the viewer's. The
// settings, their texts, ranges and choices come from the table of the plot's settings. Its
// numbers are written with a point, as the plot's axes and the data files write them, in
// every locale.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "qtz/programs/QTZ_PlotSettings.h"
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

// Shows a property of an object on an editor whenever its NOTIFY signal tells of a change.
class TPropertyFollower : public QObject {
    Q_OBJECT
public:
    // Follows Property of Object with Show, from now on; a child of Parent.
    TPropertyFollower(QObject* Object, const QMetaProperty& Property,
                      std::function<void(const QVariant&)> Show, QObject* Parent);

public slots:
    void follow();

private:
    QObject* FObject;
    QMetaProperty FProperty;
    std::function<void(const QVariant&)> FShow;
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
    QComboBox* colorMap() const { return FColorMap; }
    QComboBox* meshKind() const { return FMeshKind; }
    QCheckBox* meshVisible() const { return FMeshVisible; }
    QComboBox* boundBox() const { return FBoundBox; }
    QComboBox* frameStyle() const { return FFrameStyle; }
    QCheckBox* cellCursor() const { return FCellCursor; }
    TColorButton* cursorColor() const { return FCursorColor; }
    TColorButton* colorMid() const { return FColorMid; }
    // The editor of each setting on the panel, by the component's name of the setting.
    const std::map<std::string, QWidget*>& editors() const { return FEditors; }

    // Keeps the panel's settings in Settings, and gives them back to the plot and the cursor,
    // all but the view, which each file starts afresh.
    void saveSettings(QSettings& Settings) const;
    void restoreSettings(QSettings& Settings);

private:
    QWidget* viewGroup();
    QWidget* colorGroup();
    QWidget* meshGroup();
    QWidget* shapeGroup();
    QWidget* axesGroup();
    QWidget* figureGroup();

    // The editors of the setting of the table named Setting, each showing the plot's value
    // and following it; the spin boxes with the setting's range.
    QDoubleSpinBox* numberEditor(const char* Setting, int Decimals, double Step);
    QSpinBox* wholeEditor(const char* Setting);
    QCheckBox* checkEditor(const char* Setting);
    QComboBox* choiceEditor(const char* Setting);
    QComboBox* nameEditor(const char* Setting);
    QComboBox* aspectEditor();
    QLineEdit* textEditor(const char* Setting);
    TColorButton* colorEditor(const char* Setting);
    // Shows the plot's value of Setting on Editor with Show, now and after each change, and
    // gives the property to write.
    QMetaProperty follow(QWidget* Editor, const TPlotSetting& Setting,
                         std::function<void(const QVariant&)> Show);
    // The panel's text for Setting.
    QString label(const char* Setting) const;

    TPlot3DWidget* FPlot;
    TCellCursor* FCursor;
    std::map<std::string, QWidget*> FEditors;
    QDoubleSpinBox* FViewAngleX = nullptr;
    QDoubleSpinBox* FViewAngleZ = nullptr;
    QDoubleSpinBox* FMagnification = nullptr;
    QComboBox* FColorCoding = nullptr;
    QComboBox* FColorMap = nullptr;
    QComboBox* FMeshKind = nullptr;
    QCheckBox* FMeshVisible = nullptr;
    QComboBox* FBoundBox = nullptr;
    QComboBox* FFrameStyle = nullptr;
    QCheckBox* FCellCursor = nullptr;
    TColorButton* FCursorColor = nullptr;
    TColorButton* FColorMid = nullptr;
};

}  // namespace qtz::view
