/*
 * Builds the JSON tree of a design from small functions, one for each kind of object, and saves
 * its text. designJson() only converts, while saveDesign() checks the design first, picks the
 * layout that fits the size limit and hands the bytes to saveFile(). The field names and number
 * forms come from designjson, which the reader uses too.
 */
#include "formats/designwriter.h"

#include "formats/designjson.h"
#include "formats/designmessages.h"

#include <QJsonArray>
#include <QJsonObject>

namespace formats {

namespace {

using namespace designjson;

// Keeps the order of the values. An empty vector gives an empty list rather than no field, which
// the reader needs for "points" and both cursor lists.
template <typename T, typename F> QJsonArray listOf(const std::vector<T> &values, F value)
{
    QJsonArray list;
    for (const T &v : values)
        list.append(value(v));
    return list;
}

QJsonObject pointObject(const DesignPoint &p)
{
    QJsonObject o{{key::gamma, pairValue(p.gamma)},
                  {key::kind, p.kind},
                  {key::parent, p.parent},
                  {key::opCode, p.opCode},
                  {key::label, p.label}};
    // Writes at most one of the two fields, since the reader refuses a point with both.
    if (p.exact)
        o.insert(p.exact->form == ExactForm::Impedance ? key::impedance : key::admittance,
                 pairValue(p.exact->value));
    return o;
}

QJsonObject curveObject(const DesignCurve &c)
{
    // The value of CurveKind is the index into kCurveNames, the reverse of the search in
    // readCurve().
    return {{key::kind, kCurveNames[int(c.kind)]}, {key::through, pairValue(c.through)}};
}

QJsonObject measurementObject(const DesignMeasurement &m)
{
    // Flattened to real, imaginary, real, imaginary, so two values of S become four numbers.
    QJsonArray s;
    for (const rf::Complex v : m.s) {
        s.append(numberValue(v.re));
        s.append(numberValue(v.im));
    }
    QJsonObject o{{key::name, m.name},
                  {key::ports, m.ports},
                  {key::port, m.port},
                  {key::references, listOf(m.references, numberValue)},
                  {key::frequencies, listOf(m.frequencies, numberValue)},
                  {key::s, s}};
    // Left out when empty, which the reader turns back into an empty list.
    if (!m.markers.empty())
        o.insert(key::markers, listOf(m.markers, [](int i) { return QJsonValue(i); }));
    return o;
}

} // namespace

QByteArray designJson(const Design &d, QJsonDocument::JsonFormat format)
{
    // Cursors are floats and go through floatValue(). The doubles use numberValue(), which keeps a
    // negative zero.
    QJsonObject o{{key::format, kFormatName},
                  {key::version, kVersion},
                  {key::frequencyHz, numberValue(d.frequencyHz)},
                  {key::zo, pairValue(d.zo)},
                  {key::chartType, d.chartType},
                  {key::points, listOf(d.points, pointObject)},
                  {key::activePoint, d.activePoint},
                  {key::swrCursors, listOf(d.swrCursors, floatValue)},
                  {key::qCursors, listOf(d.qCursors, floatValue)},
                  {key::curves, listOf(d.curves, curveObject)}};
    if (d.measurement)
        o.insert(key::measurement, measurementObject(*d.measurement));
    return QJsonDocument(o).toJson(format);
}

SaveResult saveDesign(const QString &path, const Design &design)
{
    // Checked before the conversion, which uses the curve kind as an array index without testing
    // it.
    if (const std::string problem = designProblem(design); !problem.empty())
        return {false, {shownName(path), designmessages::cannotSave(problem)}};
    QByteArray bytes = designJson(design, QJsonDocument::Indented);
    // Indenting puts each number of a list on its own line, so a long measurement shrinks a good
    // deal in compact form.
    if (bytes.size() > kMaxDesignBytes)
        bytes = designJson(design, QJsonDocument::Compact);
    if (bytes.size() > kMaxDesignBytes)
        return {false, {shownName(path), designmessages::designTooLarge()}};
    return saveFile(path, bytes);
}

} // namespace formats
