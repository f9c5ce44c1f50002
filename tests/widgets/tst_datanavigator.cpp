/*
 * Tests the data navigator's button bar against a scripted data set. FakeDataSet holds records, a
 * current position and an editing flag, logs each operation by name and emits stateChanged after
 * every change, so the navigator can update its enabled buttons and info panel. Each test builds a
 * fake and attaches it with setDataSet. It then changes the fake or clicks a navigator button, and
 * checks the fake's position, its call log, the enabled buttons or the panel text. Dialogs go
 * through SystemDialogs, which init resets and puts in test mode, so Delete's question takes a
 * preset answer and is recorded.
 */
#include "widgets/DataNavigator.h"
#include "widgets/SystemDialogs.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

using B = widgets::DataNavigator;
// Registering both enums lets QTest data columns and QFETCH carry a Button or an Answer.
Q_DECLARE_METATYPE(widgets::DataNavigator::Button)
Q_DECLARE_METATYPE(widgets::SystemDialogs::Answer)

// Records in a list, a current position and an editing flag; every operation is logged.
class FakeDataSet : public widgets::NavigableDataSet {
public:
    QStringList records;
    // -1 stands for no current record; the constructor sets it only when there are no records.
    int index = -1;
    bool editing = false;
    bool active = true;
    bool modifiable = true;
    bool countKnown = true;
    // Names of the operations run, one entry per call in call order, so a test can check that a
    // click ran exactly one operation.
    QStringList calls;

    // Fills count records named by their position; with count 0 the index is -1 whatever current
    // says, e.g. FakeDataSet(0, 5) starts at -1.
    explicit FakeDataSet(int count = 0, int current = 0) {
        for (int i = 0; i < count; ++i)
            records << QStringLiteral("Ort %1").arg(i);
        index = count > 0 ? current : -1;
    }

    // Changes position and editing flag together and then announces it, the way the navigator
    // learns of a change it did not cause; assigning the fields directly sends no signal.
    void setState(int current, bool isEditing) {
        index = current;
        editing = isEditing;
        emit stateChanged();
    }

    bool isActive() const override { return active; }
    bool canModify() const override { return modifiable; }
    int recordCount() const override { return int(records.size()); }
    // False models a data set still reading its records, so recordCount() is only the number read
    // so far.
    bool recordCountKnown() const override { return countKnown; }
    int recordIndex() const override { return index; }
    bool isEditing() const override { return editing; }

    // Each move clamps to the records held: prior at 0 stays at 0 and next at the last stays
    // there, e.g. next from 24 of 25 gives min(24, 25) = 24.
    void first() override { log("first", records.isEmpty() ? -1 : 0); }
    void prior() override { log("prior", qMax(0, index - 1)); }
    void next() override { log("next", qMin(int(records.size()) - 1, index + 1)); }
    void last() override { log("last", int(records.size()) - 1); }
    void insert() override {
        editing = true;
        log("insert", index);
    }
    // Drops the current record and keeps the same index unless that was the last one, e.g.
    // removing index 1 of 3 leaves index 1 of 2, removing index 2 of 3 gives min(2, 1) = 1.
    void remove() override {
        records.removeAt(index);
        log("remove", qMin(index, int(records.size()) - 1));
    }
    void edit() override {
        editing = true;
        log("edit", index);
    }
    void post() override {
        editing = false;
        log("post", index);
    }
    void cancel() override {
        editing = false;
        log("cancel", index);
    }
    void refresh() override { log("refresh", index); }

private:
    // Every operation ends here: record the name, move, then emit, so the navigator only sees the
    // fake's final state.
    void log(const char* call, int newIndex) {
        calls << QString::fromLatin1(call);
        index = newIndex;
        emit stateChanged();
    }
};

namespace {

// Groups a test row combines: kMoveBack needs a record before the current one, kMoveOn one after
// it, kAlways is enabled on any open modifiable data set even when empty, kOnRecord once there is
// a current record.
constexpr B::Buttons kMoveBack = B::First | B::PriorPage | B::Prior;
constexpr B::Buttons kMoveOn = B::Next | B::NextPage | B::Last;
constexpr B::Buttons kAlways = B::Insert | B::Refresh | B::Filter;
constexpr B::Buttons kOnRecord = B::Delete | B::Edit | B::SaveBookmark;

// Asks every button in allButtons() in turn, so a comparison fails on any extra or missing button,
// not just on the ones a test names.
B::Buttons enabledButtons(const widgets::DataNavigator& nav) {
    B::Buttons enabled;
    for (const B::Button b : B::allButtons())
        if (nav.button(b)->isEnabled())
            enabled |= b;
    return enabled;
}

QString infoPanelText(const widgets::DataNavigator& nav) {
    return nav.findChild<QLabel*>(QStringLiteral("InfoPanel"))->text();
}

} // namespace

class TestDataNavigator : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so recorded dialogs and preset answers from the previous
    // test cannot leak into the next.
    void init() {
        widgets::SystemDialogs::reset();
        widgets::SystemDialogs::setTestMode(true);
    }

    // Each row fixes the fake's state and the exact set of enabled buttons. A closed data set
    // enables nothing even with records, and editing allows only Post and Cancel. Read-only drops
    // Insert, Delete and Edit but keeps moving, Refresh, Filter and SaveBookmark.
    void buttonsFollowTheDataSetsState_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("modifiable");
        QTest::addColumn<B::Buttons>("expected");

        QTest::newRow("closed") << 3 << 1 << false << false << true << B::Buttons();
        QTest::newRow("empty") << 0 << -1 << false << true << true << kAlways;
        QTest::newRow("single record") << 1 << 0 << false << true << true << (kAlways | kOnRecord);
        QTest::newRow("first of three") << 3 << 0 << false << true << true << (kAlways | kOnRecord | kMoveOn);
        QTest::newRow("middle of three")
            << 3 << 1 << false << true << true << (kAlways | kOnRecord | kMoveOn | kMoveBack);
        QTest::newRow("last of three")
            << 3 << 2 << false << true << true << (kAlways | kOnRecord | kMoveBack);
        QTest::newRow("editing") << 3 << 1 << true << true << true << (B::Post | B::Cancel);
        QTest::newRow("read-only") << 3 << 1 << false << true << false
                                   << (B::Refresh | B::Filter | B::SaveBookmark | kMoveOn | kMoveBack);
    }

    void buttonsFollowTheDataSetsState() {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(bool, editing);
        QFETCH(bool, active);
        QFETCH(bool, modifiable);
        QFETCH(B::Buttons, expected);

        // All fields are set before setDataSet, without a signal, so the check relies on the
        // navigator reading the state when the data set is attached.
        FakeDataSet data(count, index);
        data.editing = editing;
        data.active = active;
        data.modifiable = modifiable;
        widgets::DataNavigator nav;
        nav.setDataSet(&data);
        QCOMPARE(enabledButtons(nav), expected);
    }

    void withoutDataSetNothingIsEnabled() {
        widgets::DataNavigator nav;
        // With no data set the panel still formats the mask, with both placeholders as 0.
        nav.setInfoMask(QStringLiteral("[RecordIndex] von [RecordCount]"));
        QCOMPARE(enabledButtons(nav), B::Buttons());
        QCOMPARE(infoPanelText(nav), QStringLiteral("0 von 0"));
    }

    // Rows assume 25 records and a page of 10: NextPage from 7 gives 17, from 20 it stops at the
    // last index 24, and PriorPage from 3 stops at 0.
    void buttonsMoveTheCurrentRecord_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<B::Button>("button");
        QTest::addColumn<int>("expected");
        QTest::newRow("First") << 7 << B::First << 0;
        QTest::newRow("Prior") << 7 << B::Prior << 6;
        QTest::newRow("Next") << 7 << B::Next << 8;
        QTest::newRow("Last") << 7 << B::Last << 24;
        QTest::newRow("NextPage") << 7 << B::NextPage << 17;
        QTest::newRow("NextPage stops at the end") << 20 << B::NextPage << 24;
        QTest::newRow("PriorPage") << 17 << B::PriorPage << 7;
        QTest::newRow("PriorPage stops at the start") << 3 << B::PriorPage << 0;
        // Prior at 0 and Next at 24 are disabled buttons; clicking them must leave the index as it
        // was.
        QTest::newRow("Prior at the first record does nothing") << 0 << B::Prior << 0;
        QTest::newRow("Next at the last record does nothing") << 24 << B::Next << 24;
    }

    void buttonsMoveTheCurrentRecord() {
        QFETCH(int, start);
        QFETCH(B::Button, button);
        QFETCH(int, expected);
        FakeDataSet data(25, start);
        widgets::DataNavigator nav;
        nav.setVisibleButtons(B::Buttons::fromInt(0x7fff));
        // The page size 10 is what the NextPage and PriorPage rows are computed with.
        nav.setPageSize(10);
        nav.setDataSet(&data);
        nav.button(button)->click();
        QCOMPARE(data.recordIndex(), expected);
    }

    // editing is the state before the click and editingAfter the state the fake's operation
    // leaves; Refresh is clicked outside editing and leaves the flag alone.
    void editingButtonsRunTheirOperation_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<B::Button>("button");
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("editingAfter");
        QTest::newRow("Insert") << false << B::Insert << "insert" << true;
        QTest::newRow("Edit") << false << B::Edit << "edit" << true;
        QTest::newRow("Post") << true << B::Post << "post" << false;
        QTest::newRow("Cancel") << true << B::Cancel << "cancel" << false;
        QTest::newRow("Refresh") << false << B::Refresh << "refresh" << false;
    }

    void editingButtonsRunTheirOperation() {
        QFETCH(bool, editing);
        QFETCH(B::Button, button);
        QFETCH(QString, call);
        QFETCH(bool, editingAfter);
        FakeDataSet data(3, 1);
        data.editing = editing;
        widgets::DataNavigator nav;
        nav.setDataSet(&data);
        nav.button(button)->click();
        // Exactly one logged call: a click that ran, say, refresh after post would fail here.
        QCOMPARE(data.calls, QStringList{call});
        QCOMPARE(data.isEditing(), editingAfter);
        // Post and Cancel are offered exactly while a record is being edited.
        QCOMPARE(nav.button(B::Post)->isEnabled(), editingAfter);
        QCOMPARE(nav.button(B::Edit)->isEnabled(), !editingAfter);
    }

    // With confirmation on, one question is shown and Yes removes a record while No keeps all
    // three; with it off the preset No is never asked for and the record goes anyway.
    void deleteAsksFirst_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<widgets::SystemDialogs::Answer>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("recordsLeft");
        QTest::newRow("Ja removes") << true << widgets::SystemDialogs::Answer::Yes << 1 << 2;
        QTest::newRow("Nein keeps") << true << widgets::SystemDialogs::Answer::No << 1 << 3;
        QTest::newRow("without confirmation") << false << widgets::SystemDialogs::Answer::No << 0 << 2;
    }

    void deleteAsksFirst() {
        QFETCH(bool, confirm);
        QFETCH(widgets::SystemDialogs::Answer, answer);
        QFETCH(int, questions);
        QFETCH(int, recordsLeft);
        FakeDataSet data(3, 1);
        widgets::DataNavigator nav;
        nav.setConfirmDelete(confirm);
        nav.setDataSet(&data);
        // The answer is queued before the click, since the question can only be asked while the
        // click is handled.
        widgets::SystemDialogs::setNextAnswer(answer);
        nav.button(B::Delete)->click();
        QCOMPARE(data.recordCount(), recordsLeft);
        QCOMPARE(widgets::SystemDialogs::shown().size(), questions);
        if (questions > 0) {
            // The question's kind and text are checked as SystemDialogs recorded them.
            QCOMPARE(widgets::SystemDialogs::shown().first().kind, widgets::SystemDialogs::Kind::Question);
            QCOMPARE(widgets::SystemDialogs::shown().first().text, QStringLiteral("Datensatz löschen?"));
        }
    }

    // The panel counts from one: index 0 of 12 gives 1 von 12, index 11 gives 12 von 12, and an
    // empty set at -1 gives 0 von 0.
    void infoTextFollowsThePosition_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << 0 << -1 << "0 von 0";
        QTest::newRow("first") << 12 << 0 << "1 von 12";
        QTest::newRow("last") << 12 << 11 << "12 von 12";
    }

    void infoTextFollowsThePosition() {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(QString, expected);
        FakeDataSet data(count, 0);
        widgets::DataNavigator nav;
        nav.setInfoMask(QStringLiteral("[RecordIndex] von [RecordCount]"));
        nav.setDataSet(&data);
        // setState emits stateChanged, so this also checks that the panel follows a change made
        // after attaching.
        data.setState(index, false);
        QCOMPARE(infoPanelText(nav), expected);
    }

    // A data set that reads its records in chunks: more may follow the last one read.
    void countStillBeingReadShowsOnceKnown() {
        // On the last record read, 63 of 64, while more may follow: the count shows as an
        // ellipsis, and Next and Last stay enabled although no record follows yet.
        FakeDataSet data(64, 63);
        data.countKnown = false;
        widgets::DataNavigator nav;
        nav.setInfoMask(QStringLiteral("[RecordIndex] von [RecordCount]"));
        nav.setDataSet(&data);
        QCOMPARE(infoPanelText(nav), QStringLiteral("64 von …"));
        QCOMPARE(enabledButtons(nav) & (B::Next | B::Last), B::Buttons(B::Next | B::Last));

        // Once the rest is read and the count is final, the same position reads 64 von 100; at 99
        // of 100 both Next and Last switch off.
        for (int i = 64; i < 100; ++i)
            data.records << QStringLiteral("Ort %1").arg(i);
        data.countKnown = true;
        data.setState(63, false);
        QCOMPARE(infoPanelText(nav), QStringLiteral("64 von 100"));
        data.setState(99, false);
        QCOMPARE(enabledButtons(nav) & (B::Next | B::Last), B::Buttons());
    }

    void infoPanelOnlyWithAMask() {
        widgets::DataNavigator nav;
        auto* info = nav.findChild<QLabel*>(QStringLiteral("InfoPanel"));
        // isVisibleTo tells whether the panel is hidden until a mask is set without the navigator
        // being shown.
        QVERIFY(!info->isVisibleTo(&nav));
        nav.setInfoMask(QStringLiteral("[RecordIndex] von [RecordCount]"));
        QVERIFY(info->isVisibleTo(&nav));
    }

    // GotoBookmark stays disabled until a bookmark is saved; the bookmark keeps position 3, so
    // after moving to 0 it brings the fake back to 3.
    void bookmarkReturnsToTheMarkedRecord() {
        FakeDataSet data(5, 3);
        widgets::DataNavigator nav;
        nav.setDataSet(&data);
        QVERIFY(!nav.button(B::GotoBookmark)->isEnabled());
        nav.button(B::SaveBookmark)->click();
        QVERIFY(nav.button(B::GotoBookmark)->isEnabled());
        data.setState(0, false);
        nav.button(B::GotoBookmark)->click();
        QCOMPARE(data.recordIndex(), 3);
    }

    // The data set dies at the end of the inner block; the navigator must drop its pointer, fall
    // back to the empty state and take a later click without reaching the destroyed object.
    void forgetsADataSetThatIsDestroyed() {
        widgets::DataNavigator nav;
        nav.setInfoMask(QStringLiteral("[RecordIndex] von [RecordCount]"));
        {
            FakeDataSet data(3, 1);
            nav.setDataSet(&data);
            QCOMPARE(infoPanelText(nav), QStringLiteral("2 von 3"));
        }
        QCOMPARE(nav.dataSet(), nullptr);
        QCOMPARE(enabledButtons(nav), B::Buttons());
        QCOMPARE(infoPanelText(nav), QStringLiteral("0 von 0"));
        nav.button(B::Next)->click();
    }

    // Only Post and Cancel are visible; a hint set for a button becomes its tool tip and is read
    // back by hint(), and the button keeps an icon.
    void showsOnlyTheChosenButtonsWithTheirHints() {
        widgets::DataNavigator nav;
        nav.setVisibleButtons(B::Post | B::Cancel);
        nav.setHint(B::Post, QStringLiteral("Änderuen speichern."));
        for (const B::Button b : B::allButtons())
            QCOMPARE(nav.button(b)->isVisibleTo(&nav), b == B::Post || b == B::Cancel);
        QCOMPARE(nav.button(B::Post)->toolTip(), QStringLiteral("Änderuen speichern."));
        QCOMPARE(nav.hint(B::Post), QStringLiteral("Änderuen speichern."));
        QVERIFY(!nav.button(B::Post)->icon().isNull());
    }

    // Buttons share the row up to twice their height in width; a lone one is no stretched bar.
    void buttonsShareTheRowButStayCompact_data() {
        // The expected width is min(row width / shown buttons, 2 × height): Post alone in 186×25
        // gets 50, not 186, and five buttons in 225 get 45, under the 50 cap.
        QTest::addColumn<B::Buttons>("shown");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("buttonWidth");
        QTest::newRow("Post alone") << B::Buttons(B::Post) << QSize(186, 25) << 50;
        QTest::newRow("five moving buttons")
            << (B::First | B::Prior | B::Next | B::Last | B::Delete) << QSize(225, 25) << 45;
    }

    void buttonsShareTheRowButStayCompact() {
        QFETCH(B::Buttons, shown);
        QFETCH(QSize, size);
        QFETCH(int, buttonWidth);
        widgets::DataNavigator nav;
        nav.setVisibleButtons(shown);
        nav.resize(size);
        nav.show();
        // Button geometry is only settled once the window is laid out and exposed, so the check
        // waits for that first.
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        int left = 0;
        // Shown buttons lie side by side from x 0 in allButtons() order, each the full height of
        // the navigator.
        for (const B::Button b : B::allButtons()) {
            if (!shown.testFlag(b))
                continue;
            QCOMPARE(nav.button(b)->geometry(), QRect(left, 0, buttonWidth, size.height()));
            left += buttonWidth;
        }
    }
};

QTEST_MAIN(TestDataNavigator)
#include "tst_datanavigator.moc"
