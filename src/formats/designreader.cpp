/*
 * Turns the bytes of a design document into a Design or a reason for refusing it. The size, the
 * JSON syntax and the header are judged first, then the fields are read into a local Design, and
 * the finished Design goes through designProblem() and last through the caller's checks. One error
 * string, the reason inside the result, is handed down by reference through these steps. The first
 * failure ends the reading, so its reason is the one reported, and a partly filled Design is
 * dropped on the way out.
 */
#include "formats/designreader.h"

#include "formats/designfields.h"
#include "formats/designjson.h"
#include "formats/designmessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

namespace formats {

namespace {

using namespace designjson;
namespace msg = designmessages;

// A list field of objects: how many it may hold, the refusal of more, and
// the name of each entry in refusals.
struct EntryList
{
    // The two function pointers take plain functions such as msg::tooManyPoints and
    // msg::pointName, so one reader serves both the points and the curves.
    QLatin1String key;
    std::size_t limit;
    std::string (*tooMany)(std::size_t count);
    std::string (*name)(std::size_t index);
};

// Each entry of the list as an object of its own, read by `read`.
template <typename T, typename Read>
bool readEntries(DesignFields &f, const EntryList &entries, std::string &error, std::vector<T> &out,
                 Read read)
{
    const auto list = f.list(entries.key);
    // False is returned without setting a reason, here and after other failed reads, because the
    // DesignFields object was given the error string to report into.
    if (!list)
        return false;
    // Tested before an entry is read, so an oversized list costs no work per entry. A list of
    // exactly the limit passes.
    if (std::size_t(list->size()) > entries.limit)
        return f.fail(entries.tooMany(std::size_t(list->size())));
    for (qsizetype i = 0; i < list->size(); ++i) {
        const std::string where = entries.name(std::size_t(i));
        if (!list->at(i).isObject()) {
            // The text already names the entry, so it is stored directly rather than through `f`,
            // which stands for the enclosing object.
            error = msg::entryNotAnObject(where);
            return false;
        }
        // Each entry gets its own field reader, which carries the entry's name, such as "point 3",
        // and shares the one error string.
        DesignFields fields(list->at(i).toObject(), where, error);
        T entry;
        // Entries read earlier stay in `out` after a failure. The caller has to discard it, as
        // readDocument() does with its whole Design.
        if (!read(fields, entry))
            return false;
        out.push_back(std::move(entry));
    }
    return true;
}

bool readPoint(DesignFields &f, DesignPoint &p)
{
    if (!f.onlyKnown({key::gamma, key::kind, key::parent, key::opCode, key::label, key::impedance,
                      key::admittance}))
        return false;
    // Each read runs only if the one before it succeeded, so a later failure cannot replace the
    // first reason. A label at the end therefore means that the other four hold values too.
    const auto gamma = f.pair(key::gamma);
    const auto kind = gamma ? f.whole(key::kind) : std::nullopt;
    const auto parent = kind ? f.whole(key::parent) : std::nullopt;
    const auto opCode = parent ? f.text(key::opCode) : std::nullopt;
    const auto label = opCode ? f.text(key::label) : std::nullopt;
    if (!label)
        return false;
    p = {*gamma, std::nullopt, *kind, *parent, *opCode, *label};
    // With both fields present the loop below would keep the admittance and silently drop the
    // impedance. With neither, p.exact stays empty.
    if (f.has(key::impedance) && f.has(key::admittance))
        return f.fail(msg::bothExactValues());
    for (const ExactForm form : {ExactForm::Impedance, ExactForm::Admittance}) {
        // The local `key` hides the namespace of that name, but a name before :: is looked up only
        // among namespaces and types, so key::impedance still means the constant.
        const QLatin1String key = form == ExactForm::Impedance ? key::impedance : key::admittance;
        if (!f.has(key))
            continue;
        const auto value = f.pair(key);
        if (!value)
            return false;
        p.exact = ExactValue{form, *value};
    }
    return true;
}

bool readCurve(DesignFields &f, DesignCurve &c)
{
    if (!f.onlyKnown({key::kind, key::through}))
        return false;
    const auto kind = f.text(key::kind);
    const auto through = kind ? f.pair(key::through) : std::nullopt;
    if (!through)
        return false;
    // The position in kCurveNames is the value of CurveKind: "X" is at 2 and becomes CurveKind(2).
    // The two orders must stay the same.
    const auto *name = std::find(std::begin(kCurveNames), std::end(kCurveNames), *kind);
    if (name == std::end(kCurveNames))
        return f.fail(msg::badCurveKind(kind->toStdString()));
    c = {CurveKind(name - std::begin(kCurveNames)), *through};
    return true;
}

bool readMeasurement(DesignFields &f, DesignMeasurement &m)
{
    if (!f.onlyKnown({key::name, key::ports, key::port, key::references, key::frequencies, key::s,
                      key::markers}))
        return false;
    const auto name = f.text(key::name);
    const auto ports = name ? f.whole(key::ports) : std::nullopt;
    const auto port = ports ? f.whole(key::port) : std::nullopt;
    auto references = port ? f.numbers(key::references) : std::nullopt;
    auto frequencies = references ? f.numbers(key::frequencies) : std::nullopt;
    const auto s = frequencies ? f.numbers(key::s) : std::nullopt;
    if (!s)
        return false;
    // An odd count would make the loop below read one value past the end in its last pass.
    if (s->size() % 2 != 0)
        return f.fail(msg::unpairedValues(nameOf(key::s)));
    // A missing field gives an empty list, which is not a failure. `markers` is without a value
    // only when the field is there but cannot be read.
    auto markers = f.has(key::markers) ? f.wholes(key::markers) : std::vector<int>{};
    if (!markers)
        return false;
    // The values are given by position, so they must follow the field order of DesignMeasurement.
    // The empty braces stand for s, which is filled below.
    m = {*name,
         *ports,
         *port,
         std::move(*frequencies),
         {},
         std::move(*references),
         std::move(*markers)};
    m.s.reserve(s->size() / 2);
    // Joins the flat list into complex values: [1, 0, 0, 1] becomes {1, 0} and {0, 1}.
    for (std::size_t i = 0; i < s->size(); i += 2)
        m.s.push_back({(*s)[i], (*s)[i + 1]});
    return true;
}

// The format and version come first, so that another document or a newer
// design is named as such before its fields are judged.
bool readHeader(const QJsonObject &root, std::string &error)
{
    // value() gives an undefined value for a missing key, which is not a string, so a missing
    // format and one of another type get the same answer.
    const QJsonValue format = root.value(key::format);
    if (!format.isString()) {
        error = msg::notADesign();
        return false;
    }
    if (format.toString() != kFormatName) {
        error = msg::otherFormat(format.toString().toStdString());
        return false;
    }
    const QJsonValue version = root.value(key::version);
    // Must come before the test for equality, which would call version 2 unknown rather than
    // newer. A version of 1.5 counts as newer too, while 0, a text or a missing version falls
    // through to badVersion().
    if (version.isDouble() && version.toDouble() > kVersion) {
        error = msg::newerVersion(version.toDouble());
        return false;
    }
    if (!version.isDouble() || version.toDouble() != kVersion) {
        error = msg::badVersion();
        return false;
    }
    return true;
}

bool readLists(DesignFields &f, Design &d, std::string &error)
{
    if (!readEntries(f, {key::points, kMaxDesignPoints, msg::tooManyPoints, msg::pointName}, error,
                     d.points, readPoint))
        return false;
    // Unlike the points, curves and a measurement may be absent, so has() is asked before a read
    // that would refuse a missing field.
    if (f.has(key::curves) &&
        !readEntries(f, {key::curves, kMaxDesignCurves, msg::tooManyCurves, msg::curveName}, error,
                     d.curves, readCurve))
        return false;
    if (f.has(key::measurement)) {
        const auto object = f.object(key::measurement);
        if (!object)
            return false;
        DesignFields fields(*object, msg::measurementName(), error);
        // The measurement is created first and filled in place. If reading it fails, it goes away
        // with the Design that readDocument() drops.
        d.measurement.emplace();
        return readMeasurement(fields, *d.measurement);
    }
    return true;
}

std::optional<Design> readDocument(const QJsonObject &root, std::string &error)
{
    // Comes before onlyKnown(), which would otherwise report a field added by a newer version as
    // unknown instead of naming the version.
    if (!readHeader(root, error))
        return std::nullopt;
    DesignFields f(root, {}, error);
    if (!f.onlyKnown({key::format, key::version, key::frequencyHz, key::zo, key::chartType,
                      key::points, key::activePoint, key::swrCursors, key::qCursors, key::curves,
                      key::measurement}))
        return std::nullopt;
    // The same chain as in readPoint(): a value in `q` proves that the five reads before it
    // succeeded.
    const auto frequency = f.number(key::frequencyHz);
    const auto zo = frequency ? f.pair(key::zo) : std::nullopt;
    const auto chartType = zo ? f.whole(key::chartType) : std::nullopt;
    const auto active = chartType ? f.whole(key::activePoint) : std::nullopt;
    auto swr = active ? f.floats(key::swrCursors) : std::nullopt;
    auto q = swr ? f.floats(key::qCursors) : std::nullopt;
    if (!q)
        return std::nullopt;
    Design d;
    d.frequencyHz = *frequency;
    d.zo = *zo;
    d.chartType = *chartType;
    d.activePoint = *active;
    d.swrCursors = std::move(*swr);
    d.qCursors = std::move(*q);
    if (!readLists(f, d, error))
        return std::nullopt;
    return d;
}

std::string checkProblem(const Design &d, const DesignChecks &checks)
{
    // Each function is tested before use because calling an empty std::function throws. The first
    // text that is not empty ends the checks.
    if (checks.conditions)
        if (const std::string why = checks.conditions(d.frequencyHz, d.zo); !why.empty())
            return msg::at(msg::conditionsName(), why);
    // Points are judged against the Zo of the same document, which the conditions check, if there
    // is one, has already accepted.
    if (checks.point)
        for (std::size_t i = 0; i < d.points.size(); ++i)
            if (const std::string why = checks.point(d.points[i], d.zo); !why.empty())
                return msg::at(msg::pointName(i), why);
    if (checks.cursor)
        for (const bool swr : {true, false}) {
            const std::vector<float> &values = swr ? d.swrCursors : d.qCursors;
            for (std::size_t i = 0; i < values.size(); ++i)
                if (const std::string why =
                        checks.cursor(swr ? CursorKind::Swr : CursorKind::Q, values[i]);
                    !why.empty())
                    return msg::at(msg::cursorName(swr, i), why);
        }
    return {};
}

} // namespace

DesignResult readDesign(QByteArrayView bytes, const QString &fileName, const DesignChecks &checks)
{
    DesignResult result{std::nullopt, {shownName(fileName), {}}};
    // A reference into the result, so returning `result` after a failed step carries the reason
    // along with the file name set above.
    std::string &error = result.error.reason;
    if (bytes.size() > kMaxDesignBytes) {
        error = msg::tooLarge();
        return result;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &parse);
    if (parse.error != QJsonParseError::NoError) {
        error = msg::notJson(parse.errorString().toStdString(), parse.offset);
        return result;
    }
    // Valid JSON can also be an array, which has no fields to read.
    if (!document.isObject()) {
        error = msg::notADesign();
        return result;
    }
    std::optional<Design> design = readDocument(document.object(), error);
    if (!design)
        return result;
    // Comes before the caller's checks, which rely on the ranges it enforces.
    error = designProblem(*design);
    if (error.empty())
        error = checkProblem(*design, checks);
    // The design is moved in only when no reason was found, so a result holds either a design or a
    // reason.
    if (error.empty())
        result.design = std::move(design);
    return result;
}

DesignResult readDesignFile(const QString &path, const DesignChecks &checks)
{
    DesignError error;
    const std::optional<QByteArray> bytes = readBoundedFile(path, error);
    // The error from readBoundedFile() is returned as it stands, so that function has to fill it
    // in whenever it gives no bytes.
    if (!bytes)
        return {std::nullopt, error};
    return readDesign(*bytes, path, checks);
}

} // namespace formats
