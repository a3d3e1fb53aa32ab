/*
 * Builds the panel's four groups of controls and wires them to the plot through pointers to its
 * getters, setters and change signals. An edit runs from the control's signal to the plot's
 * setter; a change in the plot comes back through its signal to a handler that updates the control
 * without sending the value out again. The Bind overloads hold this two-way wiring, one for each
 * kind of control, so the group methods only create, fill and lay out. Controls must have their
 * range or items before they are bound, since Bind reads the plot's value into them first. The
 * cell cursor is wired by hand, in one direction.
 */
#include "view/ViewPanel.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

namespace qtz::view {

namespace {

using TPlot = TPlot3DWidget;

// Ties Box to the plot's property: the box sets it, its NOTIFY signal moves the box.
template <class TValue>
void Bind(QDoubleSpinBox* Box, TPlot* Plot, TValue (TPlot::*Get)() const,
          void (TPlot::*Set)(TValue), void (TPlot::*Changed)(TValue)) {
    // Set before the connections exist, so the value the box rounds or clamps to its range is not
    // written back to the plot as an edit.
    Box->setValue((Plot->*Get)());
    QObject::connect(Box, &QDoubleSpinBox::valueChanged, Plot, Set);
    QObject::connect(Plot, Changed, Box, [Box](TValue Value) {
        // Without the blocker the box would send its rounded value back. With one decimal, a drag
        // to 47.26 shows as 47.3 while the plot keeps 47.26; unblocked, setValue would emit
        // valueChanged and move the plot to 47.3.
        const QSignalBlocker Blocker(Box);
        Box->setValue(Value);
    });
}

// The same wiring for whole numbers: the template above takes only a QDoubleSpinBox, so this box
// needs an overload of its own.
void Bind(QSpinBox* Box, TPlot* Plot, int (TPlot::*Get)() const, void (TPlot::*Set)(int),
          void (TPlot::*Changed)(int)) {
    Box->setValue((Plot->*Get)());
    QObject::connect(Box, &QSpinBox::valueChanged, Plot, Set);
    QObject::connect(Plot, Changed, Box, [Box](int Value) {
        const QSignalBlocker Blocker(Box);
        Box->setValue(Value);
    });
}

void Bind(QCheckBox* Box, TPlot* Plot, bool (TPlot::*Get)() const, void (TPlot::*Set)(bool),
          void (TPlot::*Changed)(bool)) {
    Box->setChecked((Plot->*Get)());
    QObject::connect(Box, &QCheckBox::toggled, Plot, Set);
    QObject::connect(Plot, Changed, Box, [Box](bool Value) {
        const QSignalBlocker Blocker(Box);
        Box->setChecked(Value);
    });
}

// The combo box's items carry the enumeration's values as their data.
template <class TEnum>
void Bind(QComboBox* Box, TPlot* Plot, TEnum (TPlot::*Get)() const, void (TPlot::*Set)(TEnum),
          void (TPlot::*Changed)(TEnum)) {
    // Finds the item by its data, not its position, so items may be listed in any order. A value
    // that no item carries gives -1, which leaves the box with nothing selected.
    Box->setCurrentIndex(Box->findData(static_cast<int>((Plot->*Get)())));
    // The signal carries an index, not the enumeration's value, so a lambda looks up the item's
    // data and casts it back before calling the setter.
    QObject::connect(Box, &QComboBox::currentIndexChanged, Plot, [Box, Plot, Set](int Index) {
        (Plot->*Set)(static_cast<TEnum>(Box->itemData(Index).toInt()));
    });
    QObject::connect(Plot, Changed, Box, [Box](TEnum Value) {
        // Also keeps an unlisted value from harming the plot: findData gives -1, and an unblocked
        // change to -1 would read missing data as 0 and set the plot to the enumerator of value 0.
        const QSignalBlocker Blocker(Box);
        Box->setCurrentIndex(Box->findData(static_cast<int>(Value)));
    });
}

// Needs no signal blocker: setColor emits nothing, and colorPicked comes only from a pick by the
// user, so a change from the plot ends at the button.
void Bind(TColorButton* Button, TPlot* Plot, QColor (TPlot::*Get)() const,
          void (TPlot::*Set)(const QColor&), void (TPlot::*Changed)(const QColor&)) {
    Button->setColor((Plot->*Get)());
    QObject::connect(Button, &TColorButton::colorPicked, Plot, Set);
    QObject::connect(Plot, Changed, Button, &TColorButton::setColor);
}

// Makes a combo box from pairs of text and value, storing the value as item data, where the
// enumeration's Bind looks for it. The box has no parent until a layout takes it.
QComboBox* Choices(std::initializer_list<std::pair<const char*, int>> Items) {
    auto* Box = new QComboBox;
    for (const auto& [Text, Value] : Items) Box->addItem(QObject::tr(Text), Value);
    return Box;
}

// Makes an unparented box with its limits in place, ready for Bind. Decimals must be enough to
// show Low: the magnification's 0.001 needs three, as two would round it to 0.00.
QDoubleSpinBox* Spin(double Low, double High, int Decimals, double Step) {
    auto* Box = new QDoubleSpinBox;
    Box->setRange(Low, High);
    Box->setDecimals(Decimals);
    Box->setSingleStep(Step);
    // Holds valueChanged back until the entry is finished by Enter or by leaving the box.
    // Otherwise typing 120 would set the plot to 1, then 12, then 120.
    Box->setKeyboardTracking(false);
    return Box;
}

QSpinBox* DecimalsBox() {
    auto* Box = new QSpinBox;
    // The special text replaces the box's minimum, so the low end must remain the value that means
    // automatic. Starting at -1 would label the exponent setting as automatic.
    Box->setRange(-2, 12);
    // -2 lets the plot choose from the axis's span, -1 writes an exponent.
    Box->setSpecialValueText(QObject::tr("automatic"));
    return Box;
}

}  // namespace

// FColor is invalid until the first setColor, so whoever makes the button must give it a colour.
// Title heads the colour dialog only; the button itself carries no text.
TColorButton::TColorButton(const QString& Title, QWidget* Parent)
    : QPushButton(Parent), FTitle(Title) {
    connect(this, &QPushButton::clicked, this, &TColorButton::pick);
}

// Redraws the button without emitting, which lets Bind connect it straight to the plot's change
// signal. The icon size is set to the swatch's, as a style's default may be smaller than 32 by 14
// and shrink it.
void TColorButton::setColor(const QColor& Color) {
    FColor = Color;
    QPixmap Swatch(32, 14);
    Swatch.fill(Color);
    setIcon(Swatch);
    setIconSize(Swatch.size());
    setToolTip(Color.name());
}

// Waits in the colour dialog, which returns an invalid colour when cancelled; then nothing
// changes. The button takes the colour before the signal goes out, because a listener such as the
// cell cursor sends nothing back that would update it.
void TColorButton::pick() {
    const QColor Picked = QColorDialog::getColor(FColor, this, FTitle);
    if (!Picked.isValid()) return;
    setColor(Picked);
    emit colorPicked(Picked);
}

// Plot and Cursor are used, not owned, and must outlive the panel's controls. Both pointers are
// set before the group methods run, as those bind to them at once. The layout makes the groups
// children of the panel.
TViewPanel::TViewPanel(TPlot3DWidget* Plot, TCellCursor* Cursor, QWidget* Parent)
    : QWidget(Parent), FPlot(Plot), FCursor(Cursor) {
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(viewGroup());
    Layout->addWidget(colorGroup());
    Layout->addWidget(meshGroup());
    Layout->addWidget(axesGroup());
    Layout->addStretch();
}

QWidget* TViewPanel::viewGroup() {
    auto* Group = new QGroupBox(tr("View"));
    auto* Form = new QFormLayout(Group);
    FViewAngleX = Spin(0, 360, 1, 5);
    FViewAngleZ = Spin(0, 360, 1, 5);
    FMagnification = Spin(0.001, 100, 3, 0.1);
    Bind(FViewAngleX, FPlot, &TPlot::viewAngleX, &TPlot::setViewAngleX, &TPlot::viewAngleXChanged);
    Bind(FViewAngleZ, FPlot, &TPlot::viewAngleZ, &TPlot::setViewAngleZ, &TPlot::viewAngleZChanged);
    Bind(FMagnification, FPlot, &TPlot::magnification, &TPlot::setMagnification,
         &TPlot::magnificationChanged);
    Form->addRow(tr("Elevation"), FViewAngleX);
    Form->addRow(tr("Rotation"), FViewAngleZ);
    Form->addRow(tr("Magnification"), FMagnification);

    // A form row holds one field, so the check box and the colour button share a plain widget. Its
    // zero margins keep them in line with the other rows.
    auto* Row = new QWidget;
    auto* Line = new QHBoxLayout(Row);
    Line->setContentsMargins(0, 0, 0, 0);
    FCellCursor = new QCheckBox(tr("Cell cursor"));
    FCursorColor = new TColorButton(tr("Cell cursor colour"));
    // The cursor's state is read once here, before the connections, so the setup does not call
    // setOn. After that the controls write to the cursor and no signal is connected back.
    FCellCursor->setChecked(FCursor->isOn());
    FCursorColor->setColor(FCursor->color());
    connect(FCellCursor, &QCheckBox::toggled, FCursor, &TCellCursor::setOn);
    connect(FCursorColor, &TColorButton::colorPicked, FCursor, &TCellCursor::setColor);
    Line->addWidget(FCellCursor);
    Line->addWidget(FCursorColor);
    Line->addStretch();
    Form->addRow(QString(), Row);
    return Group;
}

QWidget* TViewPanel::colorGroup() {
    auto* Group = new QGroupBox(tr("Colours"));
    auto* Form = new QFormLayout(Group);
    FColorCoding =
        Choices({{"Two colours", TPlot::ccmTwoColors}, {"Three colours", TPlot::ccmThreeColors}});
    Bind(FColorCoding, FPlot, &TPlot::colorCodingMode, &TPlot::setColorCodingMode,
         &TPlot::colorCodingModeChanged);
    Form->addRow(tr("Coding"), FColorCoding);
    // One entry per colour property, as pointers to members, so the loop below can bind them
    // alike. The type of Get, Set and Changed must match the colour overload of Bind.
    const struct {
        const char* Name;
        QColor (TPlot::*Get)() const;
        void (TPlot::*Set)(const QColor&);
        void (TPlot::*Changed)(const QColor&);
    } Colors[] = {
        {"High", &TPlot::colorHigh, &TPlot::setColorHigh, &TPlot::colorHighChanged},
        {"Middle", &TPlot::colorMid, &TPlot::setColorMid, &TPlot::colorMidChanged},
        {"Low", &TPlot::colorLow, &TPlot::setColorLow, &TPlot::colorLowChanged},
        {"Mesh", &TPlot::colorMesh, &TPlot::setColorMesh, &TPlot::colorMeshChanged},
        {"Background", &TPlot::colorBakGnd, &TPlot::setColorBakGnd, &TPlot::colorBakGndChanged},
    };
    for (const auto& C : Colors) {
        // The name serves twice: High gives the row label High and the dialog title High colour.
        // The button is not kept in a member; the group owns it once the row is added.
        auto* Button = new TColorButton(tr("%1 colour").arg(tr(C.Name)));
        Bind(Button, FPlot, C.Get, C.Set, C.Changed);
        Form->addRow(tr(C.Name), Button);
    }
    return Group;
}

QWidget* TViewPanel::meshGroup() {
    auto* Group = new QGroupBox(tr("Surface"));
    auto* Form = new QFormLayout(Group);
    FMeshKind = Choices({{"Mesh", TPlot::mkMesh},
                         {"Waterfall across", TPlot::mkWaterfallHorz},
                         {"Waterfall along", TPlot::mkWaterfallVert},
                         {"Waterfall diagonal", TPlot::mkWaterfallDiag},
                         {"Grid", TPlot::mkGrid}});
    FMeshVisible = new QCheckBox(tr("Mesh lines"));
    FBoundBox =
        Choices({{"None", TPlot::bbNone}, {"Frame", TPlot::bbFrame}, {"Faces", TPlot::bbFaces}});
    FFrameStyle = Choices({{"None", TWidgetEnums::fsNone},
                           {"Simple", TWidgetEnums::fsSimple},
                           {"Lowered", TWidgetEnums::fsLowered},
                           {"Raised", TWidgetEnums::fsRaised},
                           {"Embossed", TWidgetEnums::fsEmbossed},
                           {"Engraved", TWidgetEnums::fsEngraved}});
    // The boxes must be filled by now: Bind looks up the plot's current value among their items,
    // and an empty box would find none.
    Bind(FMeshKind, FPlot, &TPlot::meshKind, &TPlot::setMeshKind, &TPlot::meshKindChanged);
    Bind(FMeshVisible, FPlot, &TPlot::meshVisible, &TPlot::setMeshVisible,
         &TPlot::meshVisibleChanged);
    Bind(FBoundBox, FPlot, &TPlot::boundBoxStyle, &TPlot::setBoundBoxStyle,
         &TPlot::boundBoxStyleChanged);
    Bind(FFrameStyle, FPlot, &TPlot::frameStyle, &TPlot::setFrameStyle, &TPlot::frameStyleChanged);
    Form->addRow(tr("Kind"), FMeshKind);
    Form->addRow(QString(), FMeshVisible);
    Form->addRow(tr("Bounding box"), FBoundBox);
    Form->addRow(tr("Frame"), FFrameStyle);
    return Group;
}

QWidget* TViewPanel::axesGroup() {
    auto* Group = new QGroupBox(tr("Axes"));
    auto* Form = new QFormLayout(Group);
    // Two properties per axis, a bool and an int, each with getter, setter and signal. The three
    // pointers of a property must name the same axis, or a control would edit one axis and follow
    // another.
    const struct {
        const char* Name;
        bool (TPlot::*Visible)() const;
        void (TPlot::*SetVisible)(bool);
        void (TPlot::*VisibleChanged)(bool);
        int (TPlot::*Decimals)() const;
        void (TPlot::*SetDecimals)(int);
        void (TPlot::*DecimalsChanged)(int);
    } Axes[] = {
        {"X", &TPlot::visibleXCoords, &TPlot::setVisibleXCoords, &TPlot::visibleXCoordsChanged,
         &TPlot::decPlaceX, &TPlot::setDecPlaceX, &TPlot::decPlaceXChanged},
        {"Y", &TPlot::visibleYCoords, &TPlot::setVisibleYCoords, &TPlot::visibleYCoordsChanged,
         &TPlot::decPlaceY, &TPlot::setDecPlaceY, &TPlot::decPlaceYChanged},
        {"Z", &TPlot::visibleZCoords, &TPlot::setVisibleZCoords, &TPlot::visibleZCoordsChanged,
         &TPlot::decPlaceZ, &TPlot::setDecPlaceZ, &TPlot::decPlaceZChanged},
    };
    for (const auto& A : Axes) {
        auto* Row = new QWidget;
        auto* Line = new QHBoxLayout(Row);
        Line->setContentsMargins(0, 0, 0, 0);
        auto* Visible = new QCheckBox(tr("shown"));
        auto* Decimals = DecimalsBox();
        // A.Visible is a pointer to a bool getter and A.Decimals to an int one, so the box type
        // and the pointers together choose the check box and whole number overloads of Bind.
        Bind(Visible, FPlot, A.Visible, A.SetVisible, A.VisibleChanged);
        Bind(Decimals, FPlot, A.Decimals, A.SetDecimals, A.DecimalsChanged);
        Line->addWidget(Visible);
        Line->addWidget(new QLabel(tr("decimals")));
        Line->addWidget(Decimals);
        Form->addRow(tr("%1 axis").arg(A.Name), Row);
    }
    return Group;
}

}  // namespace qtz::view
