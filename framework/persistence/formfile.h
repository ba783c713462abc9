#ifndef QUORVEX_FORMFILE_H
#define QUORVEX_FORMFILE_H

#include <quorvex/propertybag.h>
#include <quorvex/quorvex_export.h>

#include <QList>
#include <QRectF>
#include <QString>

class QWidget;

namespace quorvex {

class UserControl;

/// The saved state of a form: the property bags of several named controls, stored as one JSON
/// document.
///
/// Loading reads only a regular file (a symbolic link is followed) of at most 64 MiB. The JSON
/// and the shape of every entry are checked first: any fault fails the whole load with an Error
/// naming the file, the control and the key, and the caller's form stays as it was. A picture
/// entry whose bytes cannot be decoded (no picture, or larger than Picture allows) does not fail
/// the load: it is reported once (error 481, module "FormFile", naming the file, the control and
/// the key) and its key reads as no picture, so the control still gets everything else. The
/// pictures of one form, those in its bags and those its controls decode when they are made,
/// decode to at most 8192 × 8192 pixels together; a picture past that is refused the same way
/// (reported by createControls for the pictures a control decodes). A text longer than
/// maximumTextLength is refused alike, with error 380, and its key reads as the control's
/// default. Whether
/// an entry is of the kind a control expects shows when the control reads its bag: PropertyBag
/// fails with error 13 naming the key.
///
/// Saving is atomic: a new file beside the target takes its place. It replaces only a regular
/// file or creates a missing one; a symbolic link is followed to its target. Errors name the
/// path: 52 a name with a NUL character, 75 a directory, FIFO, device or socket in the way,
/// 61 disk full (also a quota or a file-size limit), 70 permission denied, 76 path not found,
/// 57 any other failure of the system, 7 a form beyond 64 MiB.
class QUORVEX_EXPORT FormFile
{
public:
    /// One control of the form: its name, class, bag, container and geometry.
    struct Control
    {
        QString name;    ///< the control's name on the form, unique
        QString classId; ///< "Quorvex.Calendar", …
        /// the control's persisted properties, as its WriteProperties wrote them
        PropertyBag bag;
        /// The control of the form that holds this one (a notebook page's control sits on the
        /// notebook); empty for the form itself.
        QString container;
        /// Where the control sits in its holder, in twips; null when the file does not say. A file
        /// whose geometry goes past maximumControlTwips (8192 pixels) on any edge fails to load
        /// with error 380 naming the control.
        QRectF geometry;
    };

    /// Adds or replaces the control of that name.
    void setControl(const QString& name, const QString& classId, const PropertyBag& bag);
    /// The control of that name, or null.
    const Control* control(const QString& name) const;
    /// Every control of the form, in the order they were added or read.
    const QList<Control>& controls() const { return m_controls; }

    /// Asks the control for its bag (WriteProperties) and keeps it under its objectName, with its
    /// geometry and, when it sits on another control, that control's name.
    void addControl(UserControl* control);
    /// Creates every control by class name under parent and has it read its bag; the controls
    /// carry their names as objectName. A control whose container is another control of the form
    /// is made on that control (a file may list it before its container); the others on parent.
    /// Each takes its stored geometry. Unknown class ids, a container the form does not hold, and
    /// controls that contain each other fail with an Error before anything is made.
    /// A bag a control cannot read (a value of the wrong kind, a range it cannot show) fails the
    /// whole form with an Error naming the file, the control and the key: nothing is made, and the
    /// caller keeps the form it had, so no value of the file is dropped on a later save.
    QList<UserControl*> createControls(QWidget* parent) const;

    /// The form as the JSON document save() writes.
    QByteArray toJson() const;
    /// As load, without a file: undecodable pictures are reported under "fromJson".
    static FormFile fromJson(const QByteArray& json);

    /// Writes the form to a file, atomically; errors as described above.
    void save(const QString& path) const;
    /// Reads a form file; errors as described above, the caller's form unchanged on failure.
    static FormFile load(const QString& path);

private:
    /// The controls in the order they are made: every container before what it holds.
    QList<const Control*> containersFirst() const;
    /// Reads the JSON form; refused values (undecodable pictures, texts too long) read as none
    /// or as their default and are listed, not reported.
    static FormFile parse(const QByteArray& json, QList<ErrorReport>* refusedValues);

    QList<Control> m_controls;
    QString m_source; ///< the file the form was loaded from, for messages
    /// Pixels the form's pictures took to decode when it was read; its controls pay from the rest.
    qint64 m_decodedPicturePixels = 0;
};

} // namespace quorvex

#endif
