// The viewer's View panel held to the table of the plot's settings: each setting the table
// gives the panel has one editor there with the panel's text, range and choices, and the
// editor and the component hold one value, whichever of them changes it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "qtz/platform/qt/QtConvert.h"
#include "tests/support/OtherSettingValue.h"
#include "view/ViewPanel.h"

using namespace qtz;
using namespace qtz::view;

namespace {

// The cursor and the panel are built on the address of the plot, so Plot stays the first member.
// Members are destroyed in reverse order, which means the panel and the cursor go while the plot
// they point to still exists.
struct TPanel {
    TPlot3DWidget Plot;
    TCellCursor Cursor{&Plot};
    TViewPanel Panel{&Plot, &Cursor};
};

// The name of a TSettingKind::Name setting that says what its empty name does, as "classic"
// says the empty orientation; empty when the plot lists none such.
std::string StandsForEmpty(const TPlotSetting& S) {
    for (const std::string& Name : NameChoices(S))
        if (SaysEmpty(S, Name)) return Name;
    return {};
}

// The text users read by Editor: a check box's own, else that of the label that names it.
QString TextOf(const QWidget& Panel, QWidget* Editor) {
    if (const auto* Box = qobject_cast<QCheckBox*>(Editor)) return Box->text();
    // Qt searches the children at every depth, so labels inside nested group boxes are found too.
    // An editor without a label yields a null string, which fails the comparison with the panel's
    // text unless that text is empty.
    for (const QLabel* Label : Panel.findChildren<QLabel*>())
        if (Label->buddy() == Editor) return Label->text();
    return {};
}

// Goes through the whole table rather than through the editors, so a missing editor and one that
// does not belong are both reported under the setting's name.
TEST(ViewPanelTest, EachSettingOfThePanelHasAnEditorWithItsTextRangeAndChoices) {
    const TPanel P;
    const std::map<std::string, QWidget*>& Editors = P.Panel.editors();
    int OnThePanel = 0;
    for (const TPlotSetting& S : PlotSettings()) {
        if (!S.In.Contains(siPanel)) {
            EXPECT_FALSE(Editors.contains(S.Name)) << S.Name << " is not the panel's";
            continue;
        }
        ++OnThePanel;
        SCOPED_TRACE(S.Name);
        const auto Found = Editors.find(S.Name);
        // Has to be an ASSERT: the next line dereferences Found, which must not be the end
        // iterator.
        ASSERT_NE(Found, Editors.end()) << "no editor on the panel";
        QWidget* Editor = Found->second;
        EXPECT_EQ(TextOf(P.Panel, Editor).toStdString(), PanelLabel(S));
        // The two spin box classes are siblings in Qt, so neither cast catches the other's
        // editors. An editor that is no spin box or combo box is held only to its text.
        if (const auto* Box = qobject_cast<QDoubleSpinBox*>(Editor)) {
            EXPECT_EQ(Box->minimum(), S.Low);
            EXPECT_EQ(Box->maximum(), S.High);
        } else if (const auto* Box = qobject_cast<QSpinBox*>(Editor)) {
            EXPECT_EQ(Box->minimum(), S.Low);
            EXPECT_EQ(Box->maximum(), S.High);
        } else if (const auto* Box = qobject_cast<QComboBox*>(Editor);
                   Box && S.Kind() == TSettingKind::Name) {
            // The empty name first, then the plot's names as they are; a name that says what
            // the empty one does stands for it, so that no choice is listed twice.
            const std::vector<std::string> Names = NameChoices(S);
            const bool Named = !StandsForEmpty(S).empty();
            // First is the row of Names[0]. With the names "cube" and "data", where "cube" says
            // the empty name, it is 0 and the box has 2 rows. With two names of which none says
            // it, row 0 is the empty name, the names start at row 1 and the count is 3.
            const int First = Named ? 0 : 1;
            ASSERT_EQ(Box->count(), static_cast<int>(Names.size()) + First);
            if (!Named) {
                EXPECT_EQ(Box->itemText(0).toStdString(), S.EmptyName);
                EXPECT_EQ(Box->itemData(0).toString(), QString());
            }
            for (size_t I = 0; I < Names.size(); ++I) {
                const int Item = static_cast<int>(I) + First;
                EXPECT_EQ(Box->itemText(Item).toStdString(), Names[I]);
                EXPECT_EQ(Box->itemData(Item).toString().toStdString(), Names[I]);
            }
        } else if (const auto* Box = qobject_cast<QComboBox*>(Editor)) {
            ASSERT_EQ(Box->count(), static_cast<int>(S.Choices.size()));
            for (int I = 0; I < Box->count(); ++I) {
                EXPECT_EQ(Box->itemText(I).toStdString(), PanelLabel(S.Choices[I]));
                // The item's data is the choice's Value and not its row. Edit and Shows depend on
                // this, as they go by data.
                EXPECT_EQ(Box->itemData(I).toInt(), S.Choices[I].Value);
            }
        }
    }
    // Catches editors filed under a name the table does not have: no lookup in the loop would meet
    // such an entry, but it makes the map larger than the count.
    EXPECT_EQ(Editors.size(), static_cast<size_t>(OnThePanel));
}

// Gives Editor Value as a user would.
void Edit(QWidget* Editor, const TSettingValue& Value) {
    // The variant must hold the type the editor works with, else std::get throws. Value should
    // also differ from what is shown, since Qt's boxes send no change signal when set to the value
    // they already have. In a combo box a value that is not listed gives row -1, which leaves
    // nothing selected.
    if (auto* Box = qobject_cast<QDoubleSpinBox*>(Editor))
        Box->setValue(std::get<double>(Value));
    else if (auto* Box = qobject_cast<QSpinBox*>(Editor))
        Box->setValue(std::get<int>(Value));
    else if (auto* Box = qobject_cast<QCheckBox*>(Editor))
        Box->setChecked(std::get<bool>(Value));
    else if (auto* Box = qobject_cast<QComboBox*>(Editor);
             Box && std::holds_alternative<std::string>(Value))
        Box->setCurrentIndex(Box->findData(QString::fromStdString(std::get<std::string>(Value))));
    else if (auto* Box = qobject_cast<QComboBox*>(Editor))
        Box->setCurrentIndex(Box->findData(std::get<int>(Value)));
    else if (auto* Line = qobject_cast<QLineEdit*>(Editor)) {
        Line->setText(QString::fromStdString(std::get<std::string>(Value)));
        // Setting the text from code does not send this signal; Qt sends it for Return or loss of
        // focus, so it is sent by hand.
        emit Line->editingFinished();
    } else if (auto* Button = qobject_cast<TColorButton*>(Editor)) {
        // As the colour dialog's choice arrives.
        Button->setColor(ToQColor(std::get<int>(Value)));
        emit Button->colorPicked(ToQColor(std::get<int>(Value)));
    } else
        ADD_FAILURE() << "an editor of no known kind";
}

// Whether Editor shows Value.
bool Shows(const TPlotSetting& S, QWidget* Editor, const TSettingValue& Value) {
    // The comparison is exact. A double spin box rounds to its number of decimals, so a value
    // finer than that would never count as shown.
    if (auto* Box = qobject_cast<QDoubleSpinBox*>(Editor))
        return Box->value() == std::get<double>(Value);
    if (auto* Box = qobject_cast<QSpinBox*>(Editor)) return Box->value() == std::get<int>(Value);
    if (auto* Box = qobject_cast<QCheckBox*>(Editor))
        return Box->isChecked() == std::get<bool>(Value);
    if (auto* Box = qobject_cast<QComboBox*>(Editor);
        Box && std::holds_alternative<std::string>(Value)) {
        // The empty name as the name that stands for it, where one does.
        const std::string& Name = std::get<std::string>(Value);
        // For the orientation an empty Value looks for "classic". Where no name stands for it,
        // Want stays empty and matches the row whose data is empty.
        const std::string Want = Name.empty() ? StandsForEmpty(S) : Name;
        return Box->currentData().toString().toStdString() == Want;
    }
    if (auto* Box = qobject_cast<QComboBox*>(Editor))
        return Box->currentData().toInt() == std::get<int>(Value);
    if (auto* Button = qobject_cast<TColorButton*>(Editor))
        return Button->color() == ToQColor(std::get<int>(Value));
    if (auto* Line = qobject_cast<QLineEdit*>(Editor))
        return Line->text().toStdString() == std::get<std::string>(Value);
    // An editor of an unknown kind counts as not showing the value, so the tests fail on it
    // instead of passing it over.
    return false;
}

TEST(ViewPanelTest, EachEditorAndTheComponentHoldOneValue) {
    for (const TPlotSetting& S : PlotSettings()) {
        if (!S.In.Contains(siPanel)) continue;
        SCOPED_TRACE(S.Name);
        // A new panel for each setting keeps the edits of one from changing the start values of
        // the next.
        TPanel P;
        TPlot3D& Plot = *P.Plot.Plot();
        QWidget* Editor = P.Panel.editors().at(S.Name);
        EXPECT_TRUE(Shows(S, Editor, GetSetting(Plot, S))) << "not the plot's value at first";

        const TSettingValue Edited = OtherValue(S, GetSetting(Plot, S));
        Edit(Editor, Edited);
        // Read without running the event loop: an edit has to be in the plot by the time the
        // editor's signal returns.
        EXPECT_EQ(GetSetting(Plot, S), Edited) << SettingValueText(S, Edited);

        // The plot's own change reaches the editor once the widget tells of it.
        const TSettingValue Set = OtherValue(S, Edited);
        SetSetting(Plot, S, Set);
        EXPECT_TRUE(ProcessUntil([&] { return Shows(S, Editor, Set); }))
            << SettingValueText(S, Set);
        // Compared only after the editor has followed. If Set is the empty name, the box may show
        // "classic"; an editor that answered by writing its own data would leave "classic" in the
        // plot, and this would fail.
        EXPECT_EQ(GetSetting(Plot, S), Set) << "the editor wrote back what it was shown";
    }
}

bool IsView(const TPlotSetting& S) {
    // Building a std::string makes this a comparison of the text, whatever string type Name has.
    return S.Name == std::string("ViewAngleX") || S.Name == std::string("ViewAngleZ") ||
           S.Name == std::string("Magnification");
}

TEST(ViewPanelTest, TheSettingsButTheViewComeBackInTheNextPanel) {
    // Declared before the QSettings objects so that it is destroyed after them: they may still
    // write to the file when they go, and the folder is deleted with this object.
    const QTemporaryDir Folder;
    QSettings Settings(Folder.filePath("panel.ini"), QSettings::IniFormat);
    std::map<std::string, TSettingValue> Chosen;
    {
        TPanel P;
        TPlot3D& Plot = *P.Plot.Plot();
        for (const TPlotSetting& S : PlotSettings()) {
            if (!S.In.Contains(siPanel)) continue;
            Chosen[S.Name] = OtherValue(S, GetSetting(Plot, S));
            // The view settings are changed as well. Without that, the check that they do not come
            // back would prove nothing.
            SetSetting(Plot, S, Chosen[S.Name]);
        }
        // The cursor is switched on through the panel but coloured through the cursor itself, so
        // the saved state draws on both sides of the link.
        P.Panel.cellCursor()->setChecked(true);
        P.Cursor.setColor(QColor(1, 2, 3));
        P.Panel.saveSettings(Settings);
    }
    Settings.sync();
    QSettings Read(Folder.filePath("panel.ini"), QSettings::IniFormat);
    TPanel Next;
    // Never restored, so it supplies the start values that the view settings must still have in
    // Next.
    const TPanel Fresh;
    Next.Panel.restoreSettings(Read);
    for (const TPlotSetting& S : PlotSettings()) {
        if (!S.In.Contains(siPanel)) continue;
        const TSettingValue Want = IsView(S) ? GetSetting(*Fresh.Plot.Plot(), S) : Chosen[S.Name];
        EXPECT_EQ(GetSetting(*Next.Plot.Plot(), S), Want) << S.Name;
        // No waiting here: the editors must show the restored values as soon as restoreSettings
        // returns.
        EXPECT_TRUE(Shows(S, Next.Panel.editors().at(S.Name), Want)) << S.Name;
    }
    EXPECT_TRUE(Next.Cursor.isOn());
    EXPECT_TRUE(Next.Panel.cellCursor()->isChecked());
    EXPECT_EQ(Next.Cursor.color(), QColor(1, 2, 3));
    EXPECT_EQ(Next.Panel.cursorColor()->color(), QColor(1, 2, 3));
}

TEST(ViewPanelTest, TheMiddleColourIsEditedInThreeColourModeOnly) {
    TPanel P;
    // Three, two, three: the last step checks that the editor is enabled again after having been
    // disabled.
    for (const auto Mode : {TPlot3DWidget::ccmThreeColors, TPlot3DWidget::ccmTwoColors,
                            TPlot3DWidget::ccmThreeColors}) {
        P.Plot.setColorCodingMode(Mode);
        EXPECT_EQ(P.Panel.colorMid()->isEnabled(), Mode == TPlot3DWidget::ccmThreeColors) << Mode;
    }
    // And from the start.
    P.Plot.setColorCodingMode(TPlot3DWidget::ccmTwoColors);
    // This panel is built when the plot is already in two-colour mode. No change of mode follows,
    // so its constructor has to read the mode itself.
    const TViewPanel Other(&P.Plot, &P.Cursor);
    EXPECT_FALSE(Other.colorMid()->isEnabled());
}

// A name that says what the plot does without one is listed once, and shows the empty name.
TEST(ViewPanelTest, ANameThatTheEmptyOneDrawsAsIsListedOnceAndShowsIt) {
    const struct {
        const char* Setting;
        QStringList Items;
        const char* Other;
    } Cases[] = {
        {"Orientation", {"classic", "peers"}, "peers"},
        {"Aspect", {"cube", "data"}, "data"},
        {"OverlappingLabels", {"drawn", "left-out"}, "left-out"},
        {"FrontEdges", {"over", "behind"}, "behind"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Setting);
        TPanel P;
        TPlot3D& Plot = *P.Plot.Plot();
        const TPlotSetting& S = *FindPlotSetting(C.Setting);
        auto* Box = qobject_cast<QComboBox*>(P.Panel.editors().at(C.Setting));
        ASSERT_NE(Box, nullptr);
        QStringList Items;
        for (int I = 0; I < Box->count(); ++I) Items << Box->itemText(I);
        EXPECT_EQ(Items, C.Items);
        EXPECT_EQ(Box->currentIndex(), 0) << "the empty name shows as the first";

        Box->setCurrentIndex(Box->findData(QString(C.Other)));
        // The explicit std::string makes the variant hold its string alternative, as the plot's
        // value does.
        EXPECT_EQ(GetSetting(Plot, S), TSettingValue(std::string(C.Other)));
        SetSetting(Plot, S, std::string());
        EXPECT_TRUE(ProcessUntil([&] { return Box->currentIndex() == 0; }));
        Box->setCurrentIndex(0);
        // Row 0 is already current, so choosing it above sends no change. Going to row 1 and back
        // makes a real choice of it, after which the plot holds the name itself, such as
        // "classic", and no longer the empty string.
        Box->setCurrentIndex(1);
        Box->setCurrentIndex(0);
        EXPECT_EQ(GetSetting(Plot, S), TSettingValue(Items.front().toStdString()));
    }
}

// The box's proportions are a name or three ratios typed in; a text the plot refuses shows the
// one it kept.
TEST(ViewPanelTest, TheAspectTakesRatiosTypedInAndShowsThem) {
    TPanel P;
    TPlot3D& Plot = *P.Plot.Plot();
    auto* Box = qobject_cast<QComboBox*>(P.Panel.editors().at("Aspect"));
    ASSERT_NE(Box, nullptr);
    // Type needs this, as a combo box has a line edit only while it is editable.
    ASSERT_TRUE(Box->isEditable());
    const auto Type = [&](const QString& Text) {
        Box->setEditText(Text);
        emit Box->lineEdit()->editingFinished();
    };
    Type("1:1:0.4");
    EXPECT_EQ(Plot.Aspect(), "1:1:0.4");
    EXPECT_EQ(Box->count(), 2) << "a typed text is no new name";
    Type("1:0:1");
    // The zero ratio is refused, so both the plot and the box must be back at the last accepted
    // text, "1:1:0.4".
    EXPECT_EQ(Plot.Aspect(), "1:1:0.4");
    EXPECT_EQ(Box->currentText().toStdString(), "1:1:0.4");
    Type("data");
    EXPECT_EQ(Plot.Aspect(), "data");
    // A typed text that equals a listed name selects its row: "cube" is row 0 and "data" row 1.
    EXPECT_EQ(Box->currentIndex(), 1);
    Plot.SetAspect("2:1:0.5");
    EXPECT_TRUE(ProcessUntil([&] { return Box->currentText() == "2:1:0.5"; }));
    Plot.SetAspect("");
    EXPECT_TRUE(ProcessUntil([&] { return Box->currentText() == "cube"; }));
}

TEST(ViewPanelTest, NumbersHaveADecimalPointInEveryLocale) {
    const QLocale Before;
    // German writes a decimal comma, so a panel that followed the default locale would show
    // "1,500". The locale is set before the panel is built, and the inner block destroys the panel
    // before the old locale returns.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        TPanel P;
        P.Plot.setMagnification(1.5);
        EXPECT_EQ(P.Panel.magnification()->text(), "1.500");
        EXPECT_EQ(P.Panel.viewAngleX()->text(), "66.0");
    }
    QLocale::setDefault(Before);
}

}  // namespace
