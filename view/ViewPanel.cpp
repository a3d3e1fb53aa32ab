/*
 * Builds the panel's groups of editors and ties each table-driven editor to a property of the plot
 * in both directions. An editor writes the user's change to the property; the plot's NOTIFY signal
 * then makes a TPropertyFollower show the value the plot holds. follow() sets up the way back and
 * enters the editor in FEditors, which also decides what saveSettings() and restoreSettings() go
 * through. The cell cursor stands outside the table, so its two controls are connected and stored
 * by hand.
 */
#include "view/ViewPanel.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

namespace qtz::view {

namespace {

// The setting of the table that the panel names; the panel names only settings it has.
const TPlotSetting& Setting(const char* Name) {
    // The names are literals of this file or keys of FEditors, so a miss is a mistake in the code,
    // which the assertion reports in a debug build.
    const TPlotSetting* Found = FindPlotSetting(Name);
    Q_ASSERT_X(Found && Found->In.Contains(siPanel), "TViewPanel", Name);
    return *Found;
}

// Qt shows the special text at the minimum of the box, so it stands for -2 only as long as the
// setting's range starts there.
QSpinBox* DecimalsBox(QSpinBox* Box) {
    // -2 lets the plot choose from the axis's span, -1 writes an exponent.
    Box->setSpecialValueText(QObject::tr("automatic"));
    return Box;
}

}  // namespace

TColorButton::TColorButton(const QString& Title, QWidget* Parent)
    : QPushButton(Parent), FTitle(Title) {
    connect(this, &QPushButton::clicked, this, &TColorButton::pick);
}

// Does not emit colorPicked(), which is kept for the user's choice; a follower can thus show a
// colour without writing it back.
void TColorButton::setColor(const QColor& Color) {
    FColor = Color;
    QPixmap Swatch(32, 14);
    Swatch.fill(Color);
    setIcon(Swatch);
    setIconSize(Swatch.size());
    setToolTip(Color.name());
}

void TColorButton::pick() {
    const QColor Picked = QColorDialog::getColor(FColor, this, FTitle);
    // The colour dialog gives an invalid colour when it is cancelled; the old one then stays and
    // nothing is emitted.
    if (!Picked.isValid()) return;
    setColor(Picked);
    emit colorPicked(Picked);
}

TPropertyFollower::TPropertyFollower(QObject* Object, const QMetaProperty& Property,
                                     std::function<void(const QVariant&)> Show, QObject* Parent)
    : QObject(Parent), FObject(Object), FProperty(Property), FShow(std::move(Show)) {
    // The NOTIFY signal is known only at run time, and connecting it as a QMetaMethod needs the
    // receiver as one too. The slot is looked up by its text, so renaming follow() or making it a
    // plain method would break the connection without a compile error.
    const QMetaMethod Follow = metaObject()->method(metaObject()->indexOfSlot("follow()"));
    connect(Object, Property.notifySignal(), this, Follow);
}

void TPropertyFollower::follow() {
    // Reads the property anew instead of taking the signal's argument, so a NOTIFY signal with or
    // without one will do.
    FShow(FProperty.read(FObject));
}

TViewPanel::TViewPanel(TPlot3DWidget* Plot, TCellCursor* Cursor, QWidget* Parent)
    : QWidget(Parent), FPlot(Plot), FCursor(Cursor) {
    // The editors inherit it.
    setLocale(QLocale::c());
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(viewGroup());
    Layout->addWidget(colorGroup());
    Layout->addWidget(meshGroup());
    Layout->addWidget(shapeGroup());
    Layout->addWidget(axesGroup());
    Layout->addWidget(figureGroup());
    Layout->addStretch();
}

// Needs the editor ready to show a value, with its range or items set, because Show is called at
// once. The calling editor connects its own writing only afterwards, with the property returned
// here.
QMetaProperty TViewPanel::follow(QWidget* Editor, const TPlotSetting& Setting,
                                 std::function<void(const QVariant&)> Show) {
    const QMetaObject* Meta = FPlot->metaObject();
    const QMetaProperty Property =
        Meta->property(Meta->indexOfProperty(WidgetName(Setting).c_str()));
    // Called before Show is moved into the follower, after which it could no longer be relied on.
    Show(Property.read(FPlot));
    // As a child of the editor, the follower is deleted with it and cannot show a value on a
    // widget that is gone.
    new TPropertyFollower(FPlot, Property, std::move(Show), Editor);
    // One editor for a setting: a second one of the same name would take its place here, though
    // both would follow the plot.
    FEditors[Setting.Name] = Editor;
    return Property;
}

QString TViewPanel::label(const char* Name) const {
    return tr(PanelLabel(Setting(Name)).c_str());
}

QDoubleSpinBox* TViewPanel::numberEditor(const char* Name, int Decimals, double Step) {
    const TPlotSetting& S = Setting(Name);
    auto* Box = new QDoubleSpinBox;
    Box->setRange(S.Low, S.High);
    Box->setDecimals(Decimals);
    Box->setSingleStep(Step);
    // Writes a number when it is complete: otherwise typing 45 would first turn the plot to 4.
    Box->setKeyboardTracking(false);
    const QMetaProperty Property = follow(Box, S, [Box](const QVariant& Value) {
        // Without the blocker the value rounded for display would go back to the plot: a
        // Magnification of 1.23456 shows as 1.235 in a box of three decimals, and the plot would
        // then be set to 1.235.
        const QSignalBlocker Blocker(Box);
        Box->setValue(Value.toDouble());
    });
    connect(Box, &QDoubleSpinBox::valueChanged, FPlot,
            [this, Property](double Value) { Property.write(FPlot, Value); });
    return Box;
}

QSpinBox* TViewPanel::wholeEditor(const char* Name) {
    const TPlotSetting& S = Setting(Name);
    auto* Box = new QSpinBox;
    Box->setRange(static_cast<int>(S.Low), static_cast<int>(S.High));
    const QMetaProperty Property = follow(Box, S, [Box](const QVariant& Value) {
        const QSignalBlocker Blocker(Box);
        Box->setValue(Value.toInt());
    });
    // With the plot as context, the connection ends when the plot is deleted, and the lambda does
    // not write to a plot that is gone.
    connect(Box, &QSpinBox::valueChanged, FPlot,
            [this, Property](int Value) { Property.write(FPlot, Value); });
    return Box;
}

// The caption is on the box itself, so the groups add it to their forms with an empty label.
QCheckBox* TViewPanel::checkEditor(const char* Name) {
    auto* Box = new QCheckBox(label(Name));
    const QMetaProperty Property = follow(Box, Setting(Name), [Box](const QVariant& Value) {
        const QSignalBlocker Blocker(Box);
        Box->setChecked(Value.toBool());
    });
    connect(Box, &QCheckBox::toggled, FPlot,
            [this, Property](bool Value) { Property.write(FPlot, Value); });
    return Box;
}

// The items carry the enumeration's values as their data.
QComboBox* TViewPanel::choiceEditor(const char* Name) {
    const TPlotSetting& S = Setting(Name);
    auto* Box = new QComboBox;
    for (const TSettingChoice& Choice : S.Choices)
        Box->addItem(tr(PanelLabel(Choice).c_str()), Choice.Value);
    const QMetaProperty Property = follow(Box, S, [Box](const QVariant& Value) {
        const QSignalBlocker Blocker(Box);
        // Looks the value up by the item's data and not by position, since the numbers of an
        // enumeration need not match the order of the choices.
        Box->setCurrentIndex(Box->findData(Value.toInt()));
    });
    // Connected after the items are in: the first item added to an empty box becomes current and
    // signals it, which would overwrite the plot's setting.
    connect(Box, &QComboBox::currentIndexChanged, FPlot, [this, Box, Property](int Index) {
        Property.write(FPlot, Box->itemData(Index).toInt());
    });
    return Box;
}

// The items carry the names as their data, the first the empty name, which the name that
// says what the plot does without one stands for where the plot lists it ("classic").
QComboBox* TViewPanel::nameEditor(const char* Name) {
    const TPlotSetting& S = Setting(Name);
    auto* Box = new QComboBox;
    const std::vector<std::string> Names = NameChoices(S);
    // Stays empty unless the plot lists the empty name itself. If EmptyName is "classic" and
    // "classic" is among the names, no extra item is added and an empty value shows as "classic";
    // if it is not listed, an item of that text with empty data comes first.
    QString EmptyAs;
    for (const std::string& Choice : Names)
        if (QString::fromStdString(Choice).compare(S.EmptyName, Qt::CaseInsensitive) == 0)
            EmptyAs = QString::fromStdString(Choice);
    if (EmptyAs.isEmpty()) Box->addItem(tr(S.EmptyName), QString());
    for (const std::string& Choice : Names) {
        const QString Text = QString::fromStdString(Choice);
        Box->addItem(Text, Text);
    }
    const QMetaProperty Property = follow(Box, S, [Box, EmptyAs](const QVariant& Value) {
        const QSignalBlocker Blocker(Box);
        const QString Shown =
            Value.toString().isEmpty() && !EmptyAs.isEmpty() ? EmptyAs : Value.toString();
        const int Item = Box->findData(Shown);
        Box->setCurrentIndex(Item);
        // A text of the editable box that is none of its names, such as a box's ratios.
        if (Item < 0 && Box->isEditable()) Box->setEditText(Shown);
    });
    connect(Box, &QComboBox::currentIndexChanged, FPlot, [this, Box, Property](int Index) {
        // An index of -1 means that no item is current, as when the plot holds a typed text.
        // Writing its data would replace that text by the empty name.
        if (Index >= 0) Property.write(FPlot, Box->itemData(Index).toString());
    });
    return Box;
}

// The box's names, and ratios X:Y:Z typed in; a text the plot refuses shows the one it kept.
QComboBox* TViewPanel::aspectEditor() {
    QComboBox* Box = nameEditor("Aspect");
    // Has to precede the use of lineEdit() below, which is null for a box that is not editable.
    Box->setEditable(true);
    // Ratios typed in are left out of the list, which keeps only the plot's names.
    Box->setInsertPolicy(QComboBox::NoInsert);
    const QMetaObject* Meta = FPlot->metaObject();
    const QMetaProperty Property =
        Meta->property(Meta->indexOfProperty(WidgetName(Setting("Aspect")).c_str()));
    connect(Box->lineEdit(), &QLineEdit::editingFinished, FPlot, [this, Box, Property] {
        const QString Text = Box->currentText().trimmed();
        // The text of a listed name is written as the data of its item; " 1:1:0.4 " is trimmed,
        // matches no item and is written as 1:1:0.4.
        const int Item = Box->findText(Text);
        Property.write(FPlot, Item >= 0 ? Box->itemData(Item).toString() : Text);
        // Shown again as the plot keeps it, though it did not change.
        for (auto* Follower : Box->findChildren<TPropertyFollower*>(Qt::FindDirectChildrenOnly))
            Follower->follow();
    });
    Box->setToolTip(tr("cube, data, or the ratios X:Y:Z such as 1:1:0.4"));
    return Box;
}

// Writes the text once it is finished, not at each key.
QLineEdit* TViewPanel::textEditor(const char* Name) {
    auto* Edit = new QLineEdit;
    const QMetaProperty Property = follow(Edit, Setting(Name), [Edit](const QVariant& Value) {
        const QSignalBlocker Blocker(Edit);
        Edit->setText(Value.toString());
    });
    // Comes on Enter and when the field loses the focus. setText() does not emit editingFinished,
    // so showing the kept text does not start another write.
    connect(Edit, &QLineEdit::editingFinished, FPlot, [this, Edit, Property] {
        Property.write(FPlot, Edit->text());
        // A text the plot refused shows the one it kept.
        Edit->setText(Property.read(FPlot).toString());
    });
    return Edit;
}

// The follower needs no signal blocker here, as setColor() does not emit colorPicked(). The label
// also makes the title of the colour dialog.
TColorButton* TViewPanel::colorEditor(const char* Name) {
    auto* Button = new TColorButton(tr("%1 colour").arg(label(Name)));
    const QMetaProperty Property = follow(Button, Setting(Name), [Button](const QVariant& Value) {
        Button->setColor(Value.value<QColor>());
    });
    connect(Button, &TColorButton::colorPicked, FPlot,
            [this, Property](const QColor& Color) { Property.write(FPlot, Color); });
    return Button;
}

QWidget* TViewPanel::viewGroup() {
    auto* Group = new QGroupBox(tr("View"));
    auto* Form = new QFormLayout(Group);
    FViewAngleX = numberEditor("ViewAngleX", 1, 5);
    FViewAngleZ = numberEditor("ViewAngleZ", 1, 5);
    FMagnification = numberEditor("Magnification", 3, 0.1);
    Form->addRow(label("ViewAngleX"), FViewAngleX);
    Form->addRow(label("ViewAngleZ"), FViewAngleZ);
    Form->addRow(label("Magnification"), FMagnification);

    auto* Row = new QWidget;
    auto* Line = new QHBoxLayout(Row);
    Line->setContentsMargins(0, 0, 0, 0);
    FCellCursor = new QCheckBox(tr("Cell cursor"));
    FCursorColor = new TColorButton(tr("Cell cursor colour"));
    // The cursor's state is shown before the connections are made, so that building the panel does
    // not set the cursor.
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
    FColorCoding = choiceEditor("ColorCodingMode");
    Form->addRow(label("ColorCodingMode"), FColorCoding);
    FColorMap = nameEditor("ColorMap");
    Form->addRow(label("ColorMap"), FColorMap);
    Form->addRow(QString(), checkEditor("ColorMapReversed"));
    Form->addRow(label("ColorMapStops"), textEditor("ColorMapStops"));
    for (const char* Name : {"ColorHigh", "ColorMid", "ColorLow", "ColorMesh", "ColorBakGnd"})
        Form->addRow(label(Name), colorEditor(Name));
    // Two colours leave the middle one out.
    FColorMid = static_cast<TColorButton*>(FEditors.at("ColorMid"));
    const QMetaObject* Meta = FPlot->metaObject();
    const auto EnableMid = [this](const QVariant& Mode) {
        FColorMid->setEnabled(Mode.toInt() == TPlot3DWidget::ccmThreeColors);
    };
    const QMetaProperty Coding = Meta->property(Meta->indexOfProperty("colorCodingMode"));
    // The follower acts on later changes only, so the state at the start is set here.
    EnableMid(Coding.read(FPlot));
    // A second follower of the property that the colour coding box already follows: that one shows
    // the mode, this one enables the button. It belongs to the button that it changes.
    new TPropertyFollower(FPlot, Coding, EnableMid, FColorMid);
    return Group;
}

QWidget* TViewPanel::meshGroup() {
    auto* Group = new QGroupBox(tr("Surface"));
    auto* Form = new QFormLayout(Group);
    FMeshKind = choiceEditor("MeshKind");
    FMeshVisible = checkEditor("MeshVisible");
    FBoundBox = choiceEditor("BoundBoxStyle");
    FFrameStyle = choiceEditor("FrameStyle");
    Form->addRow(label("MeshKind"), FMeshKind);
    Form->addRow(QString(), FMeshVisible);
    Form->addRow(label("BoundBoxStyle"), FBoundBox);
    Form->addRow(label("FrameStyle"), FFrameStyle);
    return Group;
}

QWidget* TViewPanel::shapeGroup() {
    auto* Group = new QGroupBox(tr("Shape and light"));
    auto* Form = new QFormLayout(Group);
    // The editors made in place here have no member or getter of their own; editors() finds them
    // by the setting's name, such as "LightAzimuth".
    Form->addRow(label("Orientation"), nameEditor("Orientation"));
    Form->addRow(label("Aspect"), aspectEditor());
    Form->addRow(QString(), checkEditor("Shading"));
    Form->addRow(label("LightAzimuth"), numberEditor("LightAzimuth", 1, 15));
    Form->addRow(label("LightElevation"), numberEditor("LightElevation", 1, 15));
    Form->addRow(label("OverlappingLabels"), nameEditor("OverlappingLabels"));
    Form->addRow(label("FrontEdges"), nameEditor("FrontEdges"));
    return Group;
}

QWidget* TViewPanel::axesGroup() {
    auto* Group = new QGroupBox(tr("Axes"));
    auto* Form = new QFormLayout(Group);
    const struct {
        const char* Name;
        const char* Visible;
        const char* Decimals;
    } Axes[] = {
        {"X", "VisibleXCoords", "DecPlaceX"},
        {"Y", "VisibleYCoords", "DecPlaceY"},
        {"Z", "VisibleZCoords", "DecPlaceZ"},
    };
    // Puts two settings of one axis on a row: for X, the check box of VisibleXCoords and the
    // decimals of DecPlaceX.
    for (const auto& A : Axes) {
        auto* Row = new QWidget;
        auto* Line = new QHBoxLayout(Row);
        Line->setContentsMargins(0, 0, 0, 0);
        QSpinBox* Decimals = DecimalsBox(wholeEditor(A.Decimals));
        auto* DecimalsLabel = new QLabel(label(A.Decimals));
        // The form ties its own label to the field, which is the whole row here, so the label
        // inside the row is tied to its spin box by hand.
        DecimalsLabel->setBuddy(Decimals);
        Line->addWidget(checkEditor(A.Visible));
        Line->addWidget(DecimalsLabel);
        Line->addWidget(Decimals);
        Form->addRow(tr("%1 axis").arg(A.Name), Row);
    }
    return Group;
}

QWidget* TViewPanel::figureGroup() {
    auto* Group = new QGroupBox(tr("Titles and colour bar"));
    auto* Form = new QFormLayout(Group);
    for (const char* Name : {"Title", "TitleX", "TitleY", "TitleZ"})
        Form->addRow(label(Name), textEditor(Name));
    Form->addRow(label("ColorBar"), nameEditor("ColorBar"));
    // The step of 0.05 needs the two decimals: 0.5 goes to 0.55, which a box of one decimal could
    // not hold.
    Form->addRow(label("ColorBarLength"), numberEditor("ColorBarLength", 2, 0.05));
    Form->addRow(label("ColorBarTitle"), textEditor("ColorBarTitle"));
    return Group;
}

namespace {

// These keys name values in stored settings, so changing one loses what was kept under it. The
// cursor's keys share the group with the names of the settings and must differ from them.
const char* const PanelGroup = "panel";
const char* const CursorOnKey = "cellCursor";
const char* const CursorColorKey = "cellCursorColor";

// The view is the file's: a new file starts from the default view.
bool IsView(const std::string& Setting) {
    // Has to name the same settings as the number editors of viewGroup(); another one added there
    // would be saved and restored unless it is listed here.
    return Setting == "ViewAngleX" || Setting == "ViewAngleZ" || Setting == "Magnification";
}

}  // namespace

void TViewPanel::saveSettings(QSettings& Settings) const {
    Settings.beginGroup(PanelGroup);
    const QMetaObject* Meta = FPlot->metaObject();
    for (const auto& [Name, Editor] : FEditors) {
        if (IsView(Name)) continue;
        const TPlotSetting& S = Setting(Name.c_str());
        // Read from the plot and not from the editor, which may have rounded it: a LightAzimuth of
        // 12.34 is kept whole though its box shows 12.3.
        QVariant Value = Meta->property(Meta->indexOfProperty(WidgetName(S).c_str())).read(FPlot);
        // A choice by its number, which any settings file keeps.
        if (Value.metaType().flags() & QMetaType::IsEnumeration) Value = Value.toInt();
        Settings.setValue(QString::fromStdString(Name), Value);
    }
    Settings.setValue(CursorOnKey, FCursor->isOn());
    Settings.setValue(CursorColorKey, FCursor->color());
    Settings.endGroup();
}

void TViewPanel::restoreSettings(QSettings& Settings) {
    Settings.beginGroup(PanelGroup);
    const QMetaObject* Meta = FPlot->metaObject();
    for (const auto& [Name, Editor] : FEditors) {
        const QVariant Value = Settings.value(QString::fromStdString(Name));
        // A setting without a stored value is passed over, so the plot stays as it is instead of
        // taking an empty value.
        if (IsView(Name) || !Value.isValid()) continue;
        const TPlotSetting& S = Setting(Name.c_str());
        // The plot keeps its own value of one that does not fit.
        Meta->property(Meta->indexOfProperty(WidgetName(S).c_str())).write(FPlot, Value);
    }
    const QColor Color = Settings.value(CursorColorKey).value<QColor>();
    // Without a stored colour the value is invalid, and the cursor keeps its own.
    if (Color.isValid()) {
        FCursor->setColor(Color);
        // The button does not follow the cursor, so it is set along with it.
        FCursorColor->setColor(Color);
    }
    // Goes through the check box, whose toggled() passes the state on to the cursor. Without a
    // stored state the cursor's present one is used.
    FCellCursor->setChecked(Settings.value(CursorOnKey, FCursor->isOn()).toBool());
    Settings.endGroup();
}

}  // namespace qtz::view
