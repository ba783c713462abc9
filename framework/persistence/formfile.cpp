/*
 * Reads, checks, stores and writes forms as JSON documents listing controls, each with a name, a
 * class, an optional container, an optional geometry in twips and a property bag. parse checks the
 * document and each control through readControl, collecting refused property values that fromJson
 * and load report only once the whole form has been read. createControls checks every class,
 * orders the controls with containersFirst so that each container exists before what it holds, and
 * deletes all it made if any step fails. save checks geometry and size, serialises with toJson,
 * and replaceFile writes a temporary file beside the target and renames it into place. Picture
 * decoding shares one budget: parse records what it spent in m_decodedPicturePixels, and
 * createControls pays from what is left.
 */
#include <quorvex/errors.h>
#include <quorvex/formfile.h>
#include <quorvex/private/fileops_p.h>
#include <quorvex/private/picturedecoding_p.h>
#include <quorvex/registry.h>
#include <quorvex/units.h>
#include <quorvex/usercontrol.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex {

namespace {

// Written by toJson and required by parse: a document whose "format" text differs is refused.
const QLatin1StringView formatTag("quorvex-form");
// parse accepts this exact number only, so a file of another version is refused as a whole rather
// than read in part.
constexpr int formatVersion = 1;
// A form holds a few dozen bags; anything near this size is not a form file.
constexpr qint64 maximumFileSize = maximumStoredFileSize;

// The module name under which reportRefusedValues files its reports.
const QString formFileModule = QStringLiteral("FormFile");

// The classic number of an object failure that errors.h does not name.
constexpr qint32 cannotCreateObject = 429;
constexpr qint32 pathFileAccessError = ErrorCode::PathFileAccessError;

// Tells three failures apart: a missing field and an empty text raise InvalidPropertyValue, a
// value of another JSON type raises TypeMismatch. Messages count controls from 1, so index 0 is
// reported as "control 1".
QString requireText(const QJsonObject& object, const char* field, qsizetype index)
{
    const QJsonValue value = object.value(QLatin1StringView(field));
    if (value.isUndefined())
        raiseError(ErrorCode::InvalidPropertyValue,
                   QStringLiteral("Control %1 has no \"%2\"").arg(index + 1).arg(QLatin1StringView(field)));
    if (!value.isString())
        raiseError(
            ErrorCode::TypeMismatch,
            QStringLiteral("The \"%2\" of control %1 is not a text").arg(index + 1).arg(QLatin1StringView(field)));
    const QString text = value.toString();
    if (text.isEmpty())
        raiseError(ErrorCode::InvalidPropertyValue,
                   QStringLiteral("The \"%2\" of control %1 is empty").arg(index + 1).arg(QLatin1StringView(field)));
    return text;
}

// Qt takes windows up to 16777215 pixels a side, which a few bytes of a form file could ask for.
void requireGeometryWithinBounds(const QString& name, const QRectF& geometry)
{
    // Every number is bounded by its absolute value, so a left or top far into the negative fails
    // as surely as a huge width. With a bound of 1000, [-1200, 0, 10, 10] fails on its left edge.
    const double edges[] = {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
    if (std::all_of(std::begin(edges), std::end(edges), [](double v) { return std::abs(v) <= maximumControlTwips; }))
        return;
    raiseError(ErrorCode::InvalidPropertyValue,
               QStringLiteral("Control \"%1\": \"geometry\" [%2, %3, %4, %5] goes past %6 twips (%7 pixels), the most "
                              "a control may measure or lie from its holder's corner")
                   .arg(name)
                   .arg(geometry.x())
                   .arg(geometry.y())
                   .arg(geometry.width())
                   .arg(geometry.height())
                   .arg(maximumControlTwips)
                   .arg(maximumControlPixels));
}

// Name and class are required and "properties" must be an array; "container" and "geometry" may be
// absent but must have the right type when present. refusedValues must not be null: the bag's
// refusals are appended to it, each prefixed with the control's name.
FormFile::Control readControl(const QJsonValue& value, qsizetype index, QList<ErrorReport>* refusedValues)
{
    if (!value.isObject())
        raiseError(ErrorCode::TypeMismatch, QStringLiteral("Control %1 is not a JSON object").arg(index + 1));
    const QJsonObject object = value.toObject();
    FormFile::Control control;
    control.name = requireText(object, "name", index);
    control.classId = requireText(object, "class", index);
    const QJsonValue properties = object.value(QLatin1StringView("properties"));
    // An absent "properties" is InvalidPropertyValue, one of another JSON type is TypeMismatch.
    if (!properties.isArray())
        raiseError(properties.isUndefined() ? ErrorCode::InvalidPropertyValue : ErrorCode::TypeMismatch,
                   QStringLiteral("Control \"%1\": \"properties\" is not a JSON array").arg(control.name));
    const QJsonValue container = object.value(QLatin1StringView("container"));
    if (!container.isUndefined()) {
        if (!container.isString())
            raiseError(ErrorCode::TypeMismatch,
                       QStringLiteral("Control \"%1\": \"container\" is not a text").arg(control.name));
        control.container = container.toString();
    }
    const QJsonValue geometry = object.value(QLatin1StringView("geometry"));
    if (!geometry.isUndefined()) {
        // toArray on a value that is not an array gives an empty array, so taking edges before the
        // isArray test still leaves fourNumbers false.
        const QJsonArray edges = geometry.toArray();
        const bool fourNumbers = geometry.isArray() && edges.size() == 4
            && std::all_of(edges.begin(), edges.end(), [](const QJsonValue& v) { return v.isDouble(); });
        // Width and height must not be negative; left and top may be, limited only by
        // requireGeometryWithinBounds.
        if (!fourNumbers || edges.at(2).toDouble() < 0 || edges.at(3).toDouble() < 0)
            raiseError(ErrorCode::TypeMismatch,
                       QStringLiteral("Control \"%1\": \"geometry\" is not [left, top, width, height] in twips")
                           .arg(control.name));
        control.geometry = QRectF(edges.at(0).toDouble(), edges.at(1).toDouble(), edges.at(2).toDouble(),
                                  edges.at(3).toDouble());
        requireGeometryWithinBounds(control.name, control.geometry);
    }
    QList<ErrorReport> refused;
    // A bag that fails as a whole fails the control with the same error number, its name put in
    // front of the description.
    try {
        control.bag = PropertyBag::fromJson(properties.toArray(), &refused);
    } catch (const Error& error) {
        raiseError(error.number(), QStringLiteral("Control \"%1\": %2").arg(control.name, error.description()));
    }
    for (ErrorReport& refusal : refused) {
        refusal.description = QStringLiteral("Control \"%1\": %2").arg(control.name, refusal.description);
        refusedValues->append(refusal);
    }
    return control;
}

// Only once the whole form has been read: a form that fails as a whole reports nothing else.
void reportRefusedValues(const QList<ErrorReport>& refused, const QString& path, const QString& procedure)
{
    // With an empty path, as fromJson passes, each description is reported as it stands.
    const QString where = path.isEmpty() ? QString() : QStringLiteral("Form file \"%1\": ").arg(path);
    for (const ErrorReport& refusal : refused)
        ReportError(refusal.number, where + refusal.description, formFileModule, procedure);
}

// code is an errno value: it chooses the error number and, through qt_error_string, the last part
// of the message.
[[noreturn]] void failSave(const QString& path, const QString& step, int code)
{
    raiseError(errorNumberForErrno(code),
               QStringLiteral("Cannot save form file \"%1\": %2: %3").arg(path, step, qt_error_string(code)));
}

// Writes a new file beside the target and renames it into place, so that a reader sees the old
// form or the new one, never half of one. Only a regular file is ever replaced.
void replaceFile(const QString& path, const QByteArray& data)
{
    // A symbolic link stays; its target takes the new form.
    QString target = path;
    // canonicalFilePath is empty when the link points at nothing that exists; the link's own
    // target is then used, so the save creates the file the link names.
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString canonical = info.canonicalFilePath();
        target = canonical.isEmpty() ? info.symLinkTarget() : canonical;
    }
    const QByteArray targetName = QFile::encodeName(target);
    struct stat existing
    { };
    // stat follows links. Any failure other than ENOENT (a folder that cannot be searched, say)
    // fails the save instead of being taken as a missing file.
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (!exists && errno != ENOENT)
        failSave(path, QStringLiteral("cannot look at it"), errno);
    if (exists && S_ISDIR(existing.st_mode))
        raiseError(pathFileAccessError, QStringLiteral("Cannot save form file \"%1\": it is a directory").arg(path));
    // A FIFO or a device would be replaced by a plain file, which is never what was meant.
    if (exists && !S_ISREG(existing.st_mode))
        raiseError(pathFileAccessError,
                   QStringLiteral("Cannot save form file \"%1\": it is not a regular file").arg(path));
    // Checked before anything is made: rename needs write access to the folder only, so without
    // this test a read-only form would still be replaced.
    if (exists && ::access(targetName.constData(), W_OK) != 0)
        failSave(path, QStringLiteral("cannot write it"), errno);

    // New files get the usual mode less the umask; a replaced file keeps its own.
    QByteArray tempName;
    // The random base-36 suffix may clash with an existing name; O_EXCL then fails with EEXIST and
    // another name is tried, up to 100 in all. Any other error fails at once. O_NOFOLLOW refuses a
    // link lying at the chosen name.
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        tempName = targetName + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 99))
            failSave(path, QStringLiteral("cannot create a file in \"%1\"").arg(QFileInfo(target).absolutePath()),
                     errno);
    }
    // Closes the descriptor only while it is still open, removes the temporary file and raises;
    // failSave never returns, so neither does discard, and the target is left as it was.
    const auto discard = [&](const QString& step, int code, bool open) {
        if (open)
            ::close(fd);
        ::unlink(tempName.constData());
        failSave(path, step, code);
    };
    // Only an existing file's mode is copied, all of its permission bits (07777) included; a new
    // one keeps 0666 less the umask from open.
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0)
        discard(QStringLiteral("cannot keep its permissions"), errno, true);
    // fsync comes before rename, so the name never points at a file whose data is not yet on the
    // disk.
    if (!writeFully(fd, data) || ::fsync(fd) != 0)
        discard(QStringLiteral("writing failed"), errno, true);
    // The descriptor is gone after close even when it reports an error, so discard must not close
    // it again.
    if (::close(fd) != 0)
        discard(QStringLiteral("writing failed"), errno, false);
    // The temporary file sits in the target's folder, so rename stays within one file system and
    // swaps the old file for the new in one step.
    if (::rename(tempName.constData(), targetName.constData()) != 0)
        discard(QStringLiteral("cannot replace it"), errno, false);
}

} // namespace

// Replacing keeps the control's place in the list, its container and its geometry; a new control
// is appended with no container and a null geometry.
void FormFile::setControl(const QString& name, const QString& classId, const PropertyBag& bag)
{
    // What could not be loaded again is not stored in the first place.
    if (name.isEmpty() || classId.isEmpty())
        raiseError(ErrorCode::InvalidPropertyValue,
                   QStringLiteral("A control in a form file needs a name and a class (got \"%1\", \"%2\")")
                       .arg(name, classId));
    for (Control& control : m_controls) {
        if (control.name == name) {
            control.classId = classId;
            control.bag = bag;
            return;
        }
    }
    m_controls.append(Control{name, classId, bag, QString(), QRectF()});
}

// Found by a walk in the file's order; null when no control has that name.
const FormFile::Control* FormFile::control(const QString& name) const
{
    for (const Control& control : m_controls) {
        if (control.name == name)
            return &control;
    }
    return nullptr;
}

// The bag comes from WriteProperties and the name from objectName. The container is recorded only
// when the parent widget is itself a UserControl, else it is left empty (held by the form).
// Geometry is converted from pixels to twips and replaces what was stored.
void FormFile::addControl(UserControl* control)
{
    if (!control)
        raiseError(ErrorCode::ObjectNotSet);
    if (control->objectName().isEmpty())
        raiseError(ErrorCode::InvalidPropertyValue,
                   QStringLiteral("A control of class \"%1\" has no name to be stored under").arg(control->classId()));
    PropertyBag bag;
    control->WriteProperties(bag);
    setControl(control->objectName(), control->classId(), bag);
    // Cannot miss: setControl has just stored or replaced a control under this name, which was
    // checked not to be empty.
    Control& stored = *std::find_if(m_controls.begin(), m_controls.end(),
                                    [&](const Control& c) { return c.name == control->objectName(); });
    const auto* holder = qobject_cast<const UserControl*>(control->parentWidget());
    stored.container = holder ? holder->objectName() : QString();
    const QRect pixels = control->geometry();
    stored.geometry = QRectF(pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y()), pixelsToTwips(pixels.width()),
                             pixelsToTwips(pixels.height()));
}

QList<const FormFile::Control*> FormFile::containersFirst() const
{
    // Every container named is a control of the form.
    QHash<QString, qsizetype> indexOf;
    indexOf.reserve(m_controls.size());
    for (qsizetype i = 0; i < m_controls.size(); ++i)
        indexOf.insert(m_controls.at(i).name, i);
    // -1 means the control is held by the form itself.
    std::vector<qsizetype> containerOf(std::size_t(m_controls.size()), -1);
    for (qsizetype i = 0; i < m_controls.size(); ++i) {
        const Control& control = m_controls.at(i);
        if (control.container.isEmpty())
            continue;
        const auto found = indexOf.constFind(control.container);
        // A container named but not present fails the whole order, before any control is made.
        if (found == indexOf.constEnd())
            raiseError(cannotCreateObject,
                       QStringLiteral("Cannot create control \"%1\": its container \"%2\" "
                                      "is not in the form")
                           .arg(control.name, control.container));
        containerOf[std::size_t(i)] = *found;
    }

    // The controls are made in sweeps through the file, each in the first sweep that reaches it
    // after its container was made: a control listed after its container goes in the container's
    // sweep, one listed before it in the next. The sweep of each control follows from its
    // container's, so the order costs one walk up each chain of containers, not a sweep per level.
    constexpr qsizetype unknown = 0;
    // sweep holds 0 when not yet known, -1 while on the chain being walked, else the sweep number
    // from 1. The walk climbs containers until it meets a known sweep or a control of the form.
    constexpr qsizetype onPath = -1;
    std::vector<qsizetype> sweep(std::size_t(m_controls.size()), unknown);
    std::vector<qsizetype> path;
    for (qsizetype start = 0; start < m_controls.size(); ++start) {
        qsizetype at = start;
        while (sweep[std::size_t(at)] == unknown && containerOf[std::size_t(at)] >= 0) {
            sweep[std::size_t(at)] = onPath;
            path.push_back(at);
            at = containerOf[std::size_t(at)];
        }
        // Meeting a control already on the chain means a cycle: A inside B and B inside A.
        if (sweep[std::size_t(at)] == onPath)
            raiseError(ErrorCode::InvalidPropertyValue,
                       QStringLiteral("The controls of the form contain each other; none can be made first"));
        if (sweep[std::size_t(at)] == unknown)
            sweep[std::size_t(at)] = 1; // a control of the form itself
        // Sweeps are filled in downward from the top of the chain. File order C (in B), A (form),
        // B (in A): A is sweep 1; B, listed after A, is sweep 1; C, listed before B, is sweep 2;
        // so the order is A, B, C.
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            const qsizetype container = containerOf[std::size_t(*it)];
            sweep[std::size_t(*it)] = sweep[std::size_t(container)] + (container > *it ? 1 : 0);
        }
        path.clear();
    }

    // By sweep, and within one sweep in the file's order.
    std::vector<std::vector<const Control*>> bySweep(std::size_t(m_controls.size()) + 1);
    // A sweep is at most the number of controls, since each level of a chain adds at most 1; so
    // there are count + 1 buckets, and bucket 0 stays empty.
    for (qsizetype i = 0; i < m_controls.size(); ++i)
        bySweep[std::size_t(sweep[std::size_t(i)])].push_back(&m_controls.at(i));
    QList<const Control*> order;
    order.reserve(m_controls.size());
    for (const auto& controls : bySweep)
        for (const Control* control : controls)
            order.append(control);
    return order;
}

// Every class is checked before any widget is made, so an unregistered class fails with nothing
// created.
QList<UserControl*> FormFile::createControls(QWidget* parent) const
{
    const QStringList knownClasses = controlClassIds();
    for (const Control& control : m_controls) {
        if (!knownClasses.contains(control.classId))
            raiseError(cannotCreateObject,
                       QStringLiteral("Cannot create control \"%1\": class \"%2\" is not registered")
                           .arg(control.name, control.classId));
    }

    const QList<const Control*> order = containersFirst();

    QList<UserControl*> created;
    // What the controls decode pays from what reading the file left of the form's budget.
    PictureBudgetScope pictureBudget(std::max<qint64>(0, formPicturePixels - m_decodedPicturePixels));
    // Pictures the budget refused, reported only after the whole form has been made.
    QList<ErrorReport> refusedPictures;
    // A control reports what it cannot read and goes on; the form takes those reports instead.
    QList<ErrorReport> readFailures;
    // The host's reporter is swapped for one that collects into readFailures. The guard restores
    // it when anything throws; on success it is dismissed and the host's reporter set back before
    // reportRefusedValues, so those reports reach the host.
    const ErrorReporter hostReporter = setErrorReporter([&readFailures](const ErrorReport& r) { readFailures << r; });
    auto restoreReporter = qScopeGuard([&hostReporter] { setErrorReporter(hostReporter); });
    try {
        QHash<QString, UserControl*> byName;
        for (const Control* entry : std::as_const(order)) {
            const Control& control = *entry;
            // containersFirst has already made every container named, so byName holds it by now.
            QWidget* holder = control.container.isEmpty() ? parent : byName.value(control.container);
            UserControl* widget = constructControl(control.classId, holder);
            if (!widget)
                raiseError(
                    cannotCreateObject,
                    QStringLiteral("Cannot create control \"%1\" of class \"%2\"").arg(control.name, control.classId));
            created.append(widget);
            byName.insert(control.name, widget);
            widget->setObjectName(control.name);
            // A null geometry leaves the size the widget chose; otherwise twips are converted to
            // pixels and rounded with nearest.
            if (!control.geometry.isNull())
                widget->setGeometry(nearest(twipsToPixels(control.geometry.x())),
                                    nearest(twipsToPixels(control.geometry.y())),
                                    nearest(twipsToPixels(control.geometry.width())),
                                    nearest(twipsToPixels(control.geometry.height())));
            widget->ReadProperties(control.bag);
            for (const QString& refusal : pictureBudget.takeRefusals())
                refusedPictures.append(ErrorReport{ErrorCode::InvalidPicture,
                                                   QStringLiteral("Control \"%1\": %2").arg(control.name, refusal),
                                                   QString(), QString()});
            // The first failure a control reports while reading its properties aborts the whole
            // form, naming that control and, when known, the file it came from.
            if (!readFailures.isEmpty()) {
                const ErrorReport& failure = readFailures.constFirst();
                const QString source = m_source.isEmpty() ? QString() : QStringLiteral(" from \"%1\"").arg(m_source);
                raiseError(
                    failure.number,
                    QStringLiteral("Cannot load control \"%1\"%2: %3").arg(control.name, source, failure.description));
            }
        }
    } catch (...) {
        // A half-made form is of no use to the caller. Containers were made first, so the last
        // made goes first: no control is deleted with its container and then again.
        for (auto it = created.crbegin(); it != created.crend(); ++it)
            delete *it;
        throw;
    }
    restoreReporter.dismiss();
    setErrorReporter(hostReporter);
    reportRefusedValues(refusedPictures, m_source, QStringLiteral("createControls"));
    return created;
}

// Container and geometry are written only when set, as parse takes them to be optional; a null
// geometry is never written.
QByteArray FormFile::toJson() const
{
    QJsonArray controls;
    for (const Control& control : m_controls) {
        QJsonObject object;
        object.insert(QLatin1StringView("name"), control.name);
        object.insert(QLatin1StringView("class"), control.classId);
        if (!control.container.isEmpty())
            object.insert(QLatin1StringView("container"), control.container);
        if (!control.geometry.isNull())
            object.insert(QLatin1StringView("geometry"),
                          QJsonArray{control.geometry.x(), control.geometry.y(), control.geometry.width(),
                                     control.geometry.height()});
        object.insert(QLatin1StringView("properties"), control.bag.toJson());
        controls.append(object);
    }
    QJsonObject document;
    document.insert(QLatin1StringView("format"), formatTag);
    document.insert(QLatin1StringView("version"), formatVersion);
    document.insert(QLatin1StringView("controls"), controls);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

// Refused values are reported with no file name, after parse has succeeded.
FormFile FormFile::fromJson(const QByteArray& json)
{
    QList<ErrorReport> refusedValues;
    FormFile form = parse(json, &refusedValues);
    reportRefusedValues(refusedValues, QString(), QStringLiteral("fromJson"));
    return form;
}

FormFile FormFile::parse(const QByteArray& json, QList<ErrorReport>* refusedValues)
{
    // The size is checked before parsing, so an oversized input is never parsed at all.
    if (json.size() > maximumFileSize)
        raiseError(ErrorCode::OutOfMemory,
                   QStringLiteral("The form file is larger than %1 MiB").arg(maximumFileSize / (1024 * 1024)));

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        raiseError(ErrorCode::InvalidPropertyValue,
                   QStringLiteral("The form file is not valid JSON: %1 at offset %2")
                       .arg(parseError.errorString())
                       .arg(parseError.offset));
    if (!document.isObject())
        raiseError(ErrorCode::InvalidPropertyValue, QStringLiteral("The form file is not a JSON object"));

    const QJsonObject root = document.object();
    if (root.value(QLatin1StringView("format")).toString() != formatTag)
        raiseError(ErrorCode::InvalidPropertyValue,
                   QStringLiteral("Not a form file: \"format\" is not \"%1\"").arg(formatTag));
    const QJsonValue version = root.value(QLatin1StringView("version"));
    if (!version.isDouble())
        raiseError(ErrorCode::InvalidPropertyValue, QStringLiteral("The form file has no version number"));
    // Compared as a number: 1.0 is read, 1.5 and 2 are refused.
    if (version.toDouble() != formatVersion)
        raiseError(ErrorCode::InvalidPropertyValue,
                   QStringLiteral("Form file version %1 is not supported (this library reads version %2)")
                       .arg(version.toDouble())
                       .arg(formatVersion));
    const QJsonValue controls = root.value(QLatin1StringView("controls"));
    if (!controls.isArray())
        raiseError(ErrorCode::InvalidPropertyValue, QStringLiteral("The form file's \"controls\" is not a JSON array"));

    FormFile form;
    // The pictures of all the form's bags pay from one budget; the controls made from them later
    // pay from what is left.
    const PictureBudgetScope pictureBudget;
    QSet<QString> names;
    const QJsonArray controlArray = controls.toArray();
    for (qsizetype i = 0; i < controlArray.size(); ++i) {
        Control control = readControl(controlArray.at(i), i, refusedValues);
        // Names must be unique: containers and setControl find controls by name.
        if (names.contains(control.name))
            raiseError(ErrorCode::InvalidPropertyValue,
                       QStringLiteral("Two controls are named \"%1\"").arg(control.name));
        names.insert(control.name);
        form.m_controls.append(std::move(control));
    }
    // What reading the bags cost, so that createControls pays only from the rest of the form's
    // picture budget.
    form.m_decodedPicturePixels = pictureBudget.spent();
    return form;
}

// The geometry is checked again because setControl and addControl store it without that test; a
// failure is reported under this path.
void FormFile::save(const QString& path) const
{
    if (path.isEmpty())
        raiseError(ErrorCode::BadFileNameOrNumber, QStringLiteral("Cannot save a form file without a name"));
    // The system would see only the name before the NUL.
    if (hasNul(path))
        raiseError(
            ErrorCode::BadFileNameOrNumber,
            QStringLiteral("Cannot save form file \"%1\": the name contains a NUL character").arg(displayPath(path)));
    for (const Control& control : m_controls) {
        try {
            requireGeometryWithinBounds(control.name, control.geometry);
        } catch (const Error& error) {
            raiseError(error.number(),
                       QStringLiteral("Cannot save form file \"%1\": %2").arg(path, error.description()));
        }
    }
    // The same limit parse applies, so a saved form can always be read back.
    const QByteArray data = toJson();
    // What could not be loaded again is not written in the first place.
    if (data.size() > maximumFileSize)
        raiseError(
            ErrorCode::OutOfMemory,
            QStringLiteral("Cannot save form file \"%1\": the form takes more than the %2 MiB a form file may hold")
                .arg(path)
                .arg(maximumFileSize / (1024 * 1024)));
    replaceFile(path, data);
}

// A missing file is FileNotFound when its folder exists and PathNotFound when it does not.
FormFile FormFile::load(const QString& path)
{
    if (path.isEmpty())
        raiseError(ErrorCode::BadFileNameOrNumber, QStringLiteral("Cannot load a form file without a name"));
    if (hasNul(path))
        raiseError(
            ErrorCode::BadFileNameOrNumber,
            QStringLiteral("Cannot load form file \"%1\": the name contains a NUL character").arg(displayPath(path)));
    const QFileInfo info(path);
    if (!info.exists()) {
        const bool folderExists = info.absoluteDir().exists();
        raiseError(folderExists ? ErrorCode::FileNotFound : ErrorCode::PathNotFound,
                   QStringLiteral("Form file \"%1\" does not exist").arg(path));
    }
    if (info.isDir())
        raiseError(pathFileAccessError, QStringLiteral("Form file \"%1\" is a directory").arg(path));
    // Read with the same size limit that parse applies.
    const QByteArray data = readRegularFile(path, QStringLiteral("form file"), maximumFileSize);

    QList<ErrorReport> refusedValues;
    FormFile form;
    // Any parse failure is raised again with the path in front and its error number kept; refused
    // values are reported only after a successful parse.
    try {
        form = parse(data, &refusedValues);
    } catch (const Error& error) {
        raiseError(error.number(), QStringLiteral("Cannot load \"%1\": %2").arg(path, error.description()));
    }
    reportRefusedValues(refusedValues, path, QStringLiteral("load"));
    // Kept so that createControls can name the file in its failure messages.
    form.m_source = path;
    return form;
}

} // namespace quorvex
