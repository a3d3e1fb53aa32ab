// The properties a widget declares itself, and values to change them to.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QVariant>
#include <cmath>
#include <string>
#include <vector>

#include "qtz/plot3d/QTZ_colormap.h"
#include "qtz/programs/QTZ_PlotSettings.h"
#include "tests/support/OtherSettingValue.h"

// The properties the widget itself declares.
inline std::vector<QMetaProperty> OwnProperties(const QObject& Object) {
    const QMetaObject* Meta = Object.metaObject();
    std::vector<QMetaProperty> Properties;
    for (int I = Meta->propertyOffset(); I < Meta->propertyCount(); ++I)
        Properties.push_back(Meta->property(I));
    return Properties;
}

// A value of Property other than Current that the plot takes as it is.
inline QVariant OtherValue(const QMetaProperty& Property, const QVariant& Current) {
    if (Property.isEnumType()) {
        const QMetaEnum Enum = Property.enumerator();
        const int Index = (Current.toInt() + 1) % Enum.keyCount();
        return QVariant(Property.metaType(), &Index);
    }
    switch (Property.typeId()) {
        case QMetaType::Bool:
            return !Current.toBool();
        case QMetaType::Int:
            return Current.toInt() + 3;
        case QMetaType::Double:
            // The colour bar's length is a share, at most 1.
            if (std::string(Property.name()) == "colorBarLength")
                return Current.toDouble() == 0.5 ? 0.25 : 0.5;
            return std::isfinite(Current.toDouble()) ? Current.toDouble() + 0.5 : 0.5;
        case QMetaType::QColor:
            return QColor(0x12, 0x34, 0x56);
        case QMetaType::QString:
            // A colour map is one of the plot's names, or none; any other text is taken as it is.
            if (std::string(Property.name()) == "colorMap")
                return Current.toString().isEmpty()
                           ? QString::fromStdString(qtz::ColorMapNames().front())
                           : QString();
            // So are the colour bar's side and the colour stops.
            if (std::string(Property.name()) == "colorBar")
                return Current.toString().isEmpty() ? QString("right") : QString();
            if (std::string(Property.name()) == "colorMapStops")
                return Current.toString().isEmpty() ? QString("#000000,#FFFFFF") : QString();
            // The other names are the next of their setting's in the table.
            for (const qtz::TPlotSetting& S : qtz::PlotSettings())
                if (S.Kind() == qtz::TSettingKind::Name && qtz::WidgetName(S) == Property.name())
                    return QString::fromStdString(
                        std::get<std::string>(::OtherValue(S, Current.toString().toStdString())));
            return Current.toString() + "x";
        default:
            ADD_FAILURE() << "no test value for " << Property.name();
            return Current;
    }
}
