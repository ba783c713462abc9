#ifndef QUORVEX_ERRORS_H
#define QUORVEX_ERRORS_H

#include <quorvex/quorvex_export.h>

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace quorvex {

/// The one failure type of the library: a classic error number and its description.
class QUORVEX_EXPORT Error : public std::exception
{
public:
    /// An error with its number (see ErrorCode) and its description, shown as it stands.
    Error(qint32 number, const QString& description);

    /// The classic error number (see ErrorCode).
    qint32 number() const noexcept { return m_number; }
    /// The description, in plain English, naming what failed.
    QString description() const { return m_description; }
    /// The description as UTF-8.
    const char* what() const noexcept override { return m_utf8.constData(); }

    /// The member that failed to its caller, when it says so: a call that arrives queued has no
    /// caller, and its failure is reported under this name instead.
    QString procedure() const { return m_procedure; }
    /// Names the member that failed; returns the error, to throw it on.
    Error& inProcedure(const QString& procedure)
    {
        m_procedure = procedure;
        return *this;
    }

private:
    qint32 m_number;
    QString m_description;
    QByteArray m_utf8;
    QString m_procedure;
};

/// Classic error numbers used by the controls and the platform layer.
namespace ErrorCode {
/// The numbers, each with the meaning of its name: 5 an invalid call or argument, 6 overflow,
/// 7 out of memory, 9 subscript out of range, 11 division by zero, 13 type mismatch, 51 internal
/// error, 52 bad file name, 53 file not found, 55 file already open, 57 device I/O error, 61 disk
/// full, 75 path/file access error, 70 permission denied, 76 path not found, 91 object not set,
/// 380 invalid property value, 481 invalid picture, 32755 the user chose Cancel.
///@{
constexpr qint32 InvalidProcedureCall = 5;
constexpr qint32 Overflow = 6;
constexpr qint32 OutOfMemory = 7;
constexpr qint32 SubscriptOutOfRange = 9;
constexpr qint32 DivisionByZero = 11;
constexpr qint32 TypeMismatch = 13;
constexpr qint32 InternalError = 51;
constexpr qint32 BadFileNameOrNumber = 52;
constexpr qint32 FileNotFound = 53;
constexpr qint32 FileAlreadyOpen = 55;
constexpr qint32 DeviceIoError = 57;
constexpr qint32 DiskFull = 61;
constexpr qint32 PathFileAccessError = 75;
constexpr qint32 PermissionDenied = 70;
constexpr qint32 PathNotFound = 76;
constexpr qint32 ObjectNotSet = 91;
constexpr qint32 InvalidPropertyValue = 380;
constexpr qint32 InvalidPicture = 481;
constexpr qint32 CancelSelected = 32755;
///@}
/// Base number of every validation failure the library raises itself (0x80040000).
constexpr qint32 UserBase = qint32(0x80040000u);
} // namespace ErrorCode

/// The plain-English description of a classic error number ("Subscript out of range" for 9).
QUORVEX_EXPORT QString platformErrorDescription(qint32 number);

/// Throws Error(number, description); an empty description takes the platform's own text.
[[noreturn]] QUORVEX_EXPORT void raiseError(qint32 number, const QString& description = QString());

/// What a failed guarded procedure hands to the reporter.
struct ErrorReport
{
    /// The error number, its description, the module that reported it ("QvCalendar", "FormFile", …)
    /// and the member that failed.
    ///@{
    qint32 number = 0;
    QString description;
    QString module;
    QString procedure;
    ///@}
};

using ErrorReporter = std::function<void(const ErrorReport&)>;

/// Replaces the reporter (the default shows the modal "Error!" warning box); returns the old one.
QUORVEX_EXPORT ErrorReporter setErrorReporter(ErrorReporter reporter);

/// The four-line text of the warning box for a report.
QUORVEX_EXPORT QString errorBoxText(const ErrorReport& report);

/// Reports a failure to the user. Never throws; failures of its own are swallowed.
QUORVEX_EXPORT void ReportError(qint32 number, const QString& description, const QString& module,
                                const QString& procedure);

/// Sounds the system beep (the feedback of the procedures that beep instead of reporting).
QUORVEX_EXPORT void beep();

namespace detail {
/// Converts the exception in flight into a report; call only inside a catch block.
QUORVEX_EXPORT ErrorReport reportFromCurrentException(const QString& module, const QString& procedure);
} // namespace detail

/// Runs a guarded procedure body: a failure is reported once, here, and the procedure ends.
/// Returns true when the body ran to its end.
template<typename Body>
bool guard(const QString& module, const QString& procedure, Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (...) {
        const ErrorReport r = detail::reportFromCurrentException(module, procedure);
        ReportError(r.number, r.description, r.module, r.procedure);
        return false;
    }
}

/// A guarded procedure with a result: the body's value, or the empty result after a report.
template<typename Body>
auto guarded(const QString& module, const QString& procedure, Body&& body) noexcept -> std::invoke_result_t<Body>
{
    using Result = std::invoke_result_t<Body>;
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        const ErrorReport r = detail::reportFromCurrentException(module, procedure);
        ReportError(r.number, r.description, r.module, r.procedure);
        return Result{};
    }
}

/// A guarded procedure that releases what it created before leaving after a failure.
template<typename Body, typename Cleanup>
bool guardWithCleanup(const QString& module, const QString& procedure, Body&& body, Cleanup&& cleanup) noexcept
{
    if (guard(module, procedure, std::forward<Body>(body)))
        return true;
    try {
        std::forward<Cleanup>(cleanup)();
    } catch (...) {
    }
    return false;
}

/// One statement of a tolerant procedure: a failure is ignored and the next statement runs.
template<typename Statement>
bool tolerate(Statement&& statement) noexcept
{
    try {
        std::forward<Statement>(statement)();
        return true;
    } catch (...) {
        return false;
    }
}

/// A procedure that beeps instead of reporting when it fails. Returns true on success.
template<typename Body>
bool beepOnFailure(Body&& body) noexcept
{
    if (tolerate(std::forward<Body>(body)))
        return true;
    beep();
    return false;
}

} // namespace quorvex

#endif
