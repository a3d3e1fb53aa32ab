// The plot widget's Q_PROPERTYs held to the table of the plot's settings: each setting the
// table gives the widget is a property of its widget name and type, whose enumerators are its
// choices, and which is one value with the component's; each property is a setting or the
// widget's own.
#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QMetaProperty>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "qtz/platform/qt/QtConvert.h"
#include "qtz/programs/QTZ_PlotSettings.h"
#include "qtz/widgets/Plot3DWidget.h"
#include "tests/support/OtherSettingValue.h"

using namespace qtz;

namespace {

// The widget's properties that are no setting of the plot, and so have no row in the table.
const std::set<std::string> WidgetOnly = {
    "fitToWidget",  // the magnification follows the widget's size, which the plot does not know
    "cubeFollowsPalette",  // the faces follow the widget's palette, which the plot does not know
};

// The properties the widget's class declares itself, by name.
std::map<std::string, QMetaProperty> OwnProperties(const QObject& Object) {
    const QMetaObject* Meta = Object.metaObject();
    std::map<std::string, QMetaProperty> Properties;
    for (int I = Meta->propertyOffset(); I < Meta->propertyCount(); ++I)
        Properties.emplace(Meta->property(I).name(), Meta->property(I));
    return Properties;
}

// The widget settings of the table.
std::vector<const TPlotSetting*> WidgetSettings() {
    std::vector<const TPlotSetting*> Settings;
    for (const TPlotSetting& S : PlotSettings())
        if (S.In.Contains(siWidget)) Settings.push_back(&S);
    return Settings;
}

// Why Property cannot hold Setting's values; empty when it can.
std::string TypeProblem(const TPlotSetting& Setting, const QMetaProperty& Property) {
    const auto Expect = [&](int Type, const char* Name) {
        return Property.typeId() == Type ? std::string()
                                         : std::string("a property of ") + Property.typeName() +
                                               " where " + Name + " was expected";
    };
    switch (Setting.Kind()) {
        case TSettingKind::Bool:
            return Expect(QMetaType::Bool, "bool");
        case TSettingKind::Int:
            return Expect(QMetaType::Int, "int");
        case TSettingKind::Double:
            return Expect(QMetaType::Double, "double");
        case TSettingKind::Color:
            return Expect(QMetaType::QColor, "QColor");
        case TSettingKind::Choice:
            return Property.isEnumType() ? std::string()
                                         : std::string("a property of ") + Property.typeName() +
                                               " where an enumeration was expected";
        case TSettingKind::Range:
            return "a range, which the widget has as two properties of its ends";
        case TSettingKind::Name:
        case TSettingKind::Text:
            return Expect(QMetaType::QString, "QString");
    }
    return "an unknown kind";
}

// Value as the property holds it.
QVariant ToVariant(const QMetaProperty& Property, const TPlotSetting& Setting,
                   const TSettingValue& Value) {
    switch (Setting.Kind()) {
        case TSettingKind::Color:
            return ToQColor(std::get<int>(Value));
        case TSettingKind::Choice: {
            const int Number = std::get<int>(Value);
            return QVariant(Property.metaType(), &Number);
        }
        case TSettingKind::Bool:
            return std::get<bool>(Value);
        case TSettingKind::Int:
            return std::get<int>(Value);
        case TSettingKind::Double:
            return std::get<double>(Value);
        case TSettingKind::Name:
        case TSettingKind::Text:
            return QString::fromStdString(std::get<std::string>(Value));
        case TSettingKind::Range:
            break;
    }
    return {};
}

TEST(WidgetSettingsTest, EachSettingIsAPropertyOfItsWidgetNameAndType) {
    const TPlot3DWidget Widget;
    const std::map<std::string, QMetaProperty> Properties = OwnProperties(Widget);
    for (const TPlotSetting* S : WidgetSettings()) {
        const std::string Name = WidgetName(*S);
        SCOPED_TRACE(std::string(S->Name) + " as " + Name);
        const auto Found = Properties.find(Name);
        ASSERT_NE(Found, Properties.end()) << "the widget has no property " << Name;
        const QMetaProperty& Property = Found->second;
        EXPECT_EQ(TypeProblem(*S, Property), "");
        EXPECT_TRUE(Property.isWritable());
        EXPECT_TRUE(Property.hasNotifySignal());
        if (!Property.isEnumType()) continue;
        // The enumerators are the choices, by name and value.
        std::map<std::string, int> Enumerators, Choices;
        const QMetaEnum Enum = Property.enumerator();
        for (int I = 0; I < Enum.keyCount(); ++I) Enumerators[Enum.key(I)] = Enum.value(I);
        for (const TSettingChoice& C : S->Choices) Choices[WidgetName(C)] = C.Value;
        EXPECT_EQ(Enumerators, Choices) << Enum.name();
    }
}

TEST(WidgetSettingsTest, EachPropertyIsASettingOrTheWidgetsOwn) {
    const TPlot3DWidget Widget;
    const std::map<std::string, QMetaProperty> Properties = OwnProperties(Widget);
    std::set<std::string> Settings;
    for (const TPlotSetting* S : WidgetSettings()) Settings.insert(WidgetName(*S));
    std::string Unknown;
    for (const auto& [Name, Property] : Properties)
        if (!Settings.contains(Name) && !WidgetOnly.contains(Name)) Unknown += " " + Name;
    EXPECT_EQ(Unknown, "") << "properties of the widget that the table does not hold";
    for (const std::string& Name : WidgetOnly) {
        EXPECT_TRUE(Properties.contains(Name)) << Name << " is on the list but no property";
        EXPECT_FALSE(Settings.contains(Name)) << Name << " is on the list and in the table";
    }
}

TEST(WidgetSettingsTest, ThePropertyAndTheComponentHoldOneValue) {
    for (const TPlotSetting* S : WidgetSettings()) {
        SCOPED_TRACE(std::string(S->Name) + " as " + WidgetName(*S));
        TPlot3DWidget Widget;
        const QMetaObject* Meta = Widget.metaObject();
        const QMetaProperty Property =
            Meta->property(Meta->indexOfProperty(WidgetName(*S).c_str()));
        ASSERT_TRUE(Property.isValid());
        TPlot3D& Plot = *Widget.Plot();
        EXPECT_EQ(Property.read(&Widget), ToVariant(Property, *S, GetSetting(Plot, *S)));

        // Through the property, onto the component.
        const TSettingValue Given = OtherValue(*S, GetSetting(Plot, *S));
        ASSERT_TRUE(Property.write(&Widget, ToVariant(Property, *S, Given)));
        EXPECT_EQ(GetSetting(Plot, *S), Given) << SettingValueText(*S, Given);

        // On the component, through the property.
        const TSettingValue Set = OtherValue(*S, Given);
        SetSetting(Plot, *S, Set);
        EXPECT_EQ(Property.read(&Widget), ToVariant(Property, *S, Set))
            << SettingValueText(*S, Set);
    }
}

}  // namespace
