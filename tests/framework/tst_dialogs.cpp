// The dialog service's conversions that every file dialog of the controls relies on.
#include "testfixture.h"

#include <quorvex/dialogs.h>

using namespace quorvex;

class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileFilters_data()
    {
        // Input uses '|' between descriptions and pattern lists and ';' between patterns. The
        // expected Qt form is "description (patterns)" with patterns separated by spaces and
        // entries separated by ";;".
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // A description that shows its patterns shows them once.
        QTest::newRow("pairs") << "Picture Formats (*.bmp;*.ico;*.gif)|*.bmp;*.ico;*.gif|Bitmaps (*.bmp)|*.bmp"
                               << "Picture Formats (*.bmp *.ico *.gif);;Bitmaps (*.bmp)";
        QTest::newRow("gallery forms") << "Forms (*.json)|*.json|All files|*"
                                       << "Forms (*.json);;All files (*)";
        // A description whose bracket lists the same patterns, ignoring case and order, is
        // rewritten with the pattern list's order and case instead of gaining a second bracket.
        QTest::newRow("patterns in another order") << "Pictures (*.GIF, *.bmp)|*.bmp;*.gif"
                                                   << "Pictures (*.bmp *.gif)";
        // A bracket that is not the pattern list stays in the description, and the patterns are
        // appended after it.
        QTest::newRow("description without its patterns") << "Pictures (bitmaps)|*.bmp"
                                                          << "Pictures (bitmaps) (*.bmp)";
        // A description with no '|' passes through unchanged, and empty input gives empty output.
        QTest::newRow("description only") << "Icons (*.ico)"
                                          << "Icons (*.ico)";
        QTest::newRow("empty") << ""
                               << "";
    }

    void fileFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(qtFileFilter(filter), expected);
    }
};

QUORVEX_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
