#include <quorvex/errors.h>
#include <quorvex/formfile.h>
#include <quorvex/registry.h>
#include <quorvex/usercontrol.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>
#include <QSet>

namespace quorvex {

namespace {

const QLatin1StringView formatTag("quorvex-form");
constexpr int formatVersion = 1;
// A form holds a few dozen bags; anything near this size is not a form file.
constexpr qint64 maximumFileSize = 64 * 1024 * 1024;

// Classic numbers of the file and object failures that errors.h does not name.
constexpr qint32 cannotCreateObject = 429;
constexpr qint32 pathFileAccessError = 75;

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

FormFile::Control readControl(const QJsonValue& value, qsizetype index)
{
    if (!value.isObject())
        raiseError(ErrorCode::TypeMismatch, QStringLiteral("Control %1 is not a JSON object").arg(index + 1));
    const QJsonObject object = value.toObject();
    FormFile::Control control;
    control.name = requireText(object, "name", index);
    control.classId = requireText(object, "class", index);
    const QJsonValue properties = object.value(QLatin1StringView("properties"));
    if (!properties.isArray())
        raiseError(properties.isUndefined() ? ErrorCode::InvalidPropertyValue : ErrorCode::TypeMismatch,
                   QStringLiteral("Control \"%1\": \"properties\" is not a JSON array").arg(control.name));
    try {
        control.bag = PropertyBag::fromJson(properties.toArray());
    } catch (const Error& error) {
        raiseError(error.number(), QStringLiteral("Control \"%1\": %2").arg(control.name, error.description()));
    }
    return control;
}

qint32 fileErrorNumber(const QString& path, QFileDevice::FileError error)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return ErrorCode::PathNotFound;
    if (error == QFileDevice::PermissionsError)
        return ErrorCode::PermissionDenied;
    if (error == QFileDevice::WriteError || error == QFileDevice::ReadError || error == QFileDevice::ResourceError)
        return ErrorCode::DeviceIoError;
    return pathFileAccessError;
}

[[noreturn]] void failSave(const QString& path, const QFileDevice& file)
{
    raiseError(fileErrorNumber(path, file.error()),
               QStringLiteral("Cannot save form file \"%1\": %2").arg(path, file.errorString()));
}

} // namespace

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
    m_controls.append(Control{name, classId, bag});
}

const FormFile::Control* FormFile::control(const QString& name) const
{
    for (const Control& control : m_controls) {
        if (control.name == name)
            return &control;
    }
    return nullptr;
}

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
}

QList<UserControl*> FormFile::createControls(QWidget* parent) const
{
    const QStringList knownClasses = controlClassIds();
    for (const Control& control : m_controls) {
        if (!knownClasses.contains(control.classId))
            raiseError(cannotCreateObject,
                       QStringLiteral("Cannot create control \"%1\": class \"%2\" is not registered")
                           .arg(control.name, control.classId));
    }

    QList<UserControl*> created;
    try {
        for (const Control& control : m_controls) {
            UserControl* widget = constructControl(control.classId, parent);
            if (!widget)
                raiseError(
                    cannotCreateObject,
                    QStringLiteral("Cannot create control \"%1\" of class \"%2\"").arg(control.name, control.classId));
            created.append(widget);
            widget->setObjectName(control.name);
            widget->ReadProperties(control.bag);
        }
    } catch (...) {
        // A half-made form is of no use to the caller.
        qDeleteAll(created);
        throw;
    }
    return created;
}

QByteArray FormFile::toJson() const
{
    QJsonArray controls;
    for (const Control& control : m_controls) {
        QJsonObject object;
        object.insert(QLatin1StringView("name"), control.name);
        object.insert(QLatin1StringView("class"), control.classId);
        object.insert(QLatin1StringView("properties"), control.bag.toJson());
        controls.append(object);
    }
    QJsonObject document;
    document.insert(QLatin1StringView("format"), formatTag);
    document.insert(QLatin1StringView("version"), formatVersion);
    document.insert(QLatin1StringView("controls"), controls);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

FormFile FormFile::fromJson(const QByteArray& json)
{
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
    if (version.toDouble() != formatVersion)
        raiseError(ErrorCode::InvalidPropertyValue,
                   QStringLiteral("Form file version %1 is not supported (this library reads version %2)")
                       .arg(version.toDouble())
                       .arg(formatVersion));
    const QJsonValue controls = root.value(QLatin1StringView("controls"));
    if (!controls.isArray())
        raiseError(ErrorCode::InvalidPropertyValue, QStringLiteral("The form file's \"controls\" is not a JSON array"));

    FormFile form;
    QSet<QString> names;
    const QJsonArray controlArray = controls.toArray();
    for (qsizetype i = 0; i < controlArray.size(); ++i) {
        Control control = readControl(controlArray.at(i), i);
        if (names.contains(control.name))
            raiseError(ErrorCode::InvalidPropertyValue,
                       QStringLiteral("Two controls are named \"%1\"").arg(control.name));
        names.insert(control.name);
        form.m_controls.append(std::move(control));
    }
    return form;
}

void FormFile::save(const QString& path) const
{
    if (path.isEmpty())
        raiseError(ErrorCode::BadFileNameOrNumber, QStringLiteral("Cannot save a form file without a name"));
    if (QFileInfo(path).isDir())
        raiseError(pathFileAccessError, QStringLiteral("Cannot save form file \"%1\": it is a directory").arg(path));

    const QByteArray data = toJson();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failSave(path, file);
    if (file.write(data) != data.size())
        failSave(path, file);
    if (!file.commit())
        failSave(path, file);
}

FormFile FormFile::load(const QString& path)
{
    if (path.isEmpty())
        raiseError(ErrorCode::BadFileNameOrNumber, QStringLiteral("Cannot load a form file without a name"));
    const QFileInfo info(path);
    if (!info.exists()) {
        const bool folderExists = info.absoluteDir().exists();
        raiseError(folderExists ? ErrorCode::FileNotFound : ErrorCode::PathNotFound,
                   QStringLiteral("Form file \"%1\" does not exist").arg(path));
    }
    if (info.isDir())
        raiseError(pathFileAccessError, QStringLiteral("Form file \"%1\" is a directory").arg(path));
    if (info.isFile() && info.size() > maximumFileSize)
        raiseError(
            ErrorCode::OutOfMemory,
            QStringLiteral("Form file \"%1\" is larger than %2 MiB").arg(path).arg(maximumFileSize / (1024 * 1024)));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raiseError(fileErrorNumber(path, file.error()),
                   QStringLiteral("Cannot open form file \"%1\": %2").arg(path, file.errorString()));
    // One byte past the limit tells an oversized stream (a pipe, a device) from a full one.
    const QByteArray data = file.read(maximumFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        raiseError(ErrorCode::DeviceIoError,
                   QStringLiteral("Cannot read form file \"%1\": %2").arg(path, file.errorString()));

    try {
        return fromJson(data);
    } catch (const Error& error) {
        raiseError(error.number(), QStringLiteral("Cannot load \"%1\": %2").arg(path, error.description()));
    }
}

} // namespace quorvex
