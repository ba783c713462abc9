// The error type, the guarded procedures' report and the replaceable reporter.
#include <quorvex/dialogs.h>
#include <quorvex/errors.h>

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <limits>
#include <new>

namespace quorvex {

// Keeps a UTF-8 copy of the description next to it, so what() can hand out a pointer that stays
// valid for as long as the error object lives.
Error::Error(qint32 number, const QString& description)
    : m_number(number)
    , m_description(description)
    , m_utf8(description.toUtf8())
{
}

QString platformErrorDescription(qint32 number)
{
    // Any number not listed here gets the generic text: 457 or a number built on
    // ErrorCode::UserBase, for example, reads "Application-defined or object-defined error".
    switch (number) {
    case ErrorCode::InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case ErrorCode::Overflow: return QStringLiteral("Overflow");
    case ErrorCode::OutOfMemory: return QStringLiteral("Out of memory");
    case ErrorCode::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case ErrorCode::DivisionByZero: return QStringLiteral("Division by zero");
    case ErrorCode::TypeMismatch: return QStringLiteral("Type mismatch");
    case ErrorCode::InternalError: return QStringLiteral("Internal error");
    case ErrorCode::BadFileNameOrNumber: return QStringLiteral("Bad file name or number");
    case ErrorCode::FileNotFound: return QStringLiteral("File not found");
    case ErrorCode::FileAlreadyOpen: return QStringLiteral("File already open");
    case ErrorCode::DeviceIoError: return QStringLiteral("Device I/O error");
    case ErrorCode::DiskFull: return QStringLiteral("Disk full");
    case ErrorCode::PathFileAccessError: return QStringLiteral("Path/File access error");
    case ErrorCode::PermissionDenied: return QStringLiteral("Permission denied");
    case ErrorCode::PathNotFound: return QStringLiteral("Path not found");
    case ErrorCode::ObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    case ErrorCode::InvalidPropertyValue: return QStringLiteral("Invalid property value");
    case ErrorCode::InvalidPicture: return QStringLiteral("Invalid picture");
    case ErrorCode::CancelSelected: return QStringLiteral("Cancel was selected.");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

void raiseError(qint32 number, const QString& description)
{
    // An empty description takes the platform text, so raiseError(9) throws Error(9, "Subscript
    // out of range").
    throw Error(number, description.isEmpty() ? platformErrorDescription(number) : description);
}

namespace {

void showWarningBox(const ErrorReport& report)
{
    // Under a QCoreApplication, or with no application at all, the cast yields null and the text
    // goes to standard error instead of a box.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // No widgets to show a box with: the text still reaches the user.
        std::fprintf(stderr, "%s\n", qPrintable(errorBoxText(report)));
        return;
    }
    // The box is modal and parented to the active window; exec() returns only once the user has
    // pressed Ok.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Error!"), errorBoxText(report), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

ErrorReporter& currentReporter()
{
    // This is a function-local static, made on first use, so the default box is in place before
    // any reporter has been set.
    static ErrorReporter reporter = showWarningBox;
    return reporter;
}

} // namespace

ErrorReporter setErrorReporter(ErrorReporter reporter)
{
    ErrorReporter previous = std::move(currentReporter());
    // A null reporter restores the default box, so the slot never holds an empty function.
    currentReporter() = reporter ? std::move(reporter) : ErrorReporter(showWarningBox);
    return previous;
}

QString errorBoxText(const ErrorReport& report)
{
    // The result has four lines joined by CRLF, for example "Error: 9", "Subscript out of range",
    // "Module: …" and "Procedure: …".
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Error: ") + QString::number(report.number) + crlf + report.description + crlf
        + QStringLiteral("Module: ") + report.module + crlf + QStringLiteral("Procedure: ") + report.procedure;
}

void ReportError(qint32 number, const QString& description, const QString& module, const QString& procedure)
{
    try {
        // Works on a copy, so a reporter that calls setErrorReporter while it runs does not
        // destroy the function that is executing.
        const ErrorReporter reporter = currentReporter();
        reporter(ErrorReport{number, description, module, procedure});
    } catch (...) {
    }
}

void beep() { dialogs().beep(); }

namespace detail {

ErrorReport reportFromCurrentException(const QString& module, const QString& procedure)
{
    // An exception of unknown type is reported as 51, internal error.
    ErrorReport report{ErrorCode::InternalError, platformErrorDescription(ErrorCode::InternalError), module, procedure};
    try {
        // Rethrows the exception in flight so it can be classified; without a current exception,
        // throw; calls std::terminate.
        throw;
    } catch (const Error& e) {
        report.number = e.number();
        report.description = e.description();
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so it must be caught before that branch to
        // become 7.
        report.number = ErrorCode::OutOfMemory;
        report.description = platformErrorDescription(ErrorCode::OutOfMemory);
    } catch (const std::exception& e) {
        // Any other standard exception keeps number 51 but shows its own what() text.
        report.description = QString::fromUtf8(e.what());
    } catch (...) {
    }
    return report;
}

} // namespace detail
} // namespace quorvex
