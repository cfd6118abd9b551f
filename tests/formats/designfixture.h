// Designs and documents the design tests share: a small valid document to
// change one field of at a time, and a design that uses every field.
#pragma once

#include "formats/design.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <initializer_list>
#include <string>
#include <utility>

namespace designfixture {

using namespace Qt::StringLiterals;

// Two points (a marker and a series inductor from it), one SWR cursor.
inline const char *const kValidDocument = R"({
  "format": "tarquil-design", "version": 1,
  "frequencyHz": 1e9, "zo": [50, 0], "chartType": 0,
  "points": [
    {"gamma": [0.2, -0.1], "kind": 0, "parent": -1, "opCode": "  ", "label": ""},
    {"gamma": [0.1, 0.3], "kind": 0, "parent": 0, "opCode": "SL", "label": "[+ 7.9577nH]",
     "impedance": [50, 50]}
  ],
  "activePoint": 1, "swrCursors": [2], "qCursors": []
})";

inline QJsonObject validObject()
{
    return QJsonDocument::fromJson(kValidDocument).object();
}

inline QJsonValue parsed(const char *json)
{
    return QJsonDocument::fromJson("[" + QByteArray(json) + "]").array().at(0);
}

inline std::string text(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

// The valid document with top-level fields set to JSON values, or left out
// where the value is null.
inline std::string withFields(std::initializer_list<std::pair<const char *, const char *>> fields)
{
    QJsonObject o = validObject();
    for (const auto &[key, json] : fields) {
        if (json)
            o.insert(QLatin1String(key), parsed(json));
        else
            o.remove(QLatin1String(key));
    }
    return text(o);
}

inline std::string withField(const char *key, const char *json)
{
    return withFields({{key, json}});
}

// The same for a field of point 0 or 1.
inline std::string withPointField(int index, const char *key, const char *json)
{
    QJsonObject o = validObject();
    QJsonArray points = o.value("points"_L1).toArray();
    QJsonObject p = points.at(index).toObject();
    if (json)
        p.insert(QLatin1String(key), parsed(json));
    else
        p.remove(QLatin1String(key));
    points.replace(index, p);
    o.insert("points"_L1, points);
    return text(o);
}

// A design that uses every field, with texts a CSV or JSON writer must
// escape and numbers at the edges of a double.
inline formats::Design richDesign()
{
    using namespace formats;
    Design d;
    d.frequencyHz = 2.45e9;
    d.zo = {50.0, -0.0};
    d.chartType = 2;
    d.points = {
        {{1.0 / 3.0, 0.0}, ExactValue{ExactForm::Impedance, {100.0, 0.0}}, 0, -1, u"  "_s, {}},
        {{-0.2, -0.4},
         ExactValue{ExactForm::Admittance, {0.01, 0.01}},
         1,
         0,
         u"PC"_s,
         u"[//1.5915pF]"_s},
        {{0.0, 0.0}, std::nullopt, 4, 1, u"SL"_s, u"[+ 7.9577nH], \"matched\" Ω λ ∠"_s},
        {{5e-324, -1e-300}, std::nullopt, 2, 0, u"LW"_s, u"[50Ω/.25λ]"_s},
        {{0.6, 0.8}, std::nullopt, 3, -1, u"MK"_s, u" 整合 "_s},
    };
    d.activePoint = 2;
    d.swrCursors = {1.5f, 2.3f, 3.0f};
    d.qCursors = {0.5f, -0.0f};
    d.curves = {{CurveKind::R, {1.0 / 3.0, 0.0}}, {CurveKind::Swr, {-0.2, -0.4}}};
    d.measurement = DesignMeasurement{u"antenna.s2p"_s,
                                      2,
                                      1,
                                      {1e9, 1.5e9},
                                      {{0.1, 0.2},
                                       {0.9, 0.0},
                                       {0.9, -0.0},
                                       {-0.3, 0.4},
                                       {0.11, 0.21},
                                       {0.8, 0.1},
                                       {0.8, 0.1},
                                       {-0.31, 0.41}},
                                      {50.0, 75.0},
                                      {0, 3}};
    return d;
}

} // namespace designfixture
