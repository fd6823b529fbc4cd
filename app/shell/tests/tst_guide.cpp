// What the connection guide says about each diagnosis, and its panel.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QTextLayout>
#include <QTranslator>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include "devicediagnosis.h"
#include "diagnosis_cases.h"
#include "connectionguide.h"
#include "guidetext.h"
#include "appfonts.h"
#include "pathtext.h"

namespace {

DiagnosisNode node(int state, int error, bool examined = true)
{
    return controllerNode(state, error, QStringLiteral("root"), 0600, examined);
}

DeviceDiagnosis diagnosis(int verdict, int error = 0, QVector<DiagnosisNode> nodes = {})
{
    return diagnosisOf(verdict, error, std::move(nodes));
}

// The detail line expected for a node built by `node()` with `examined` left true:
// `controllerNode` gives owner root and mode 0600, and the test compares it only after
// `withoutJoiners` has stripped the joiners from the shown text.
const QString kNodeLine = QStringLiteral("设备节点：/dev/hidraw5（所有者 root:root，权限 0600 (rw-------)）");
// The command expected wherever udev advice applies. The panel shows it as HTML, so
// `panelShowsOnlyWhatThereIsToSay` looks for its escaped form, in which each `&` becomes `&amp;`.
const QString kReload = QStringLiteral("sudo udevadm control --reload && sudo udevadm trigger");

} // namespace

// `textPerCase` checks the text model `guideText` on its own. The panel tests check the
// `ConnectionGuide` widget. The last two tests check where lines break inside paths and what
// reaches the clipboard.
class GuideTest : public QObject {
    Q_OBJECT
private slots:
    void textPerCase_data();
    void textPerCase();
    void panelShowsOnlyWhatThereIsToSay();
    void panelFollowsTheLanguage();
    void panelCoversNoStepCard_data();
    void panelCoversNoStepCard();
    void pathsStayOnOneLine_data();
    void pathsStayOnOneLine();
    void copiedPathsHaveNoJoiners();
};

// An empty expected headline marks a row with nothing to say. `panelCoversNoStepCard` reuses these
// rows and skips those.
void GuideTest::textPerCase_data()
{
    QTest::addColumn<DeviceDiagnosis>("diagnosis");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QStringList>("details");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("notes");

    const QString denied = QStringLiteral("控制器已连接，但你没有打开它的权限。");
    const QString noRule = QStringLiteral(
        "本程序的 udev 规则没有安装在 udev 读取的文件夹里。请安装本程序的软件包（它会安装这条规则），或把 70-karvonite.rules 复制到 /etc/udev/rules.d/，然后在终端运行：");
    const QString ruleAt = QStringLiteral("本程序的 udev 规则已安装（/usr/lib/udev/rules.d/70-karvonite.rules），但还没有用于这个控制器。请在终端运行：");
    const QString noUdev = QStringLiteral("udev 没有运行，规则不会生效：请让管理员把设备节点的权限改为你可以读写。");

    // A default-constructed `DeviceDiagnosis` has every field empty, so the guide gives no
    // headline, details, command or notes at all.
    QTest::newRow("library not started") << DeviceDiagnosis{} << QString() << QStringList{} << QString() << QStringList{};
    QTest::newRow("nothing plugged in: the picture says it") << diagnosis(KP_DIAG_NO_DEVICE) << QString()
                                                              << QStringList{} << QString() << QStringList{};
    QTest::newRow("open") << diagnosis(KP_DIAG_OPEN, 0, {node(KP_IFACE_HELD, 0)}) << QString() << QStringList{}
                          << QString() << QStringList{};
    QTest::newRow("openable") << diagnosis(KP_DIAG_OPENABLE, 0, {node(KP_IFACE_OPENABLE, 0)})
                              << QStringLiteral("找到控制器，正在连接……") << QStringList{} << QString() << QStringList{};

    // `missingRule` has no `rulePath`, so its second detail is `noRule`. `installed` copies it and
    // adds a rule path, which switches that detail to `ruleAt`. `withoutUdev` also clears
    // `udevRunning`, which keeps the same details and adds the `noUdev` note.
    DeviceDiagnosis missingRule = diagnosis(KP_DIAG_NOT_OPENABLE, EACCES, {node(KP_IFACE_FAILED, EACCES)});
    QTest::newRow("denied, no rule") << missingRule << denied << QStringList{kNodeLine, noRule} << kReload << QStringList{};
    DeviceDiagnosis installed = missingRule;
    installed.rulePath = QStringLiteral("/usr/lib/udev/rules.d/70-karvonite.rules");
    installed.ruleVersion = QStringLiteral("1");
    QTest::newRow("denied, rule installed") << installed << denied << QStringList{kNodeLine, ruleAt} << kReload << QStringList{};
    DeviceDiagnosis withoutUdev = installed;
    withoutUdev.udevRunning = false;
    QTest::newRow("denied, udev not running") << withoutUdev << denied << QStringList{kNodeLine, ruleAt} << kReload
                                              << QStringList{noUdev};
    // EPERM gets the same headline as EACCES. With `examined` false, the node line drops the owner
    // and permission and keeps only the path.
    DeviceDiagnosis eperm = diagnosis(KP_DIAG_NOT_OPENABLE, EPERM, {node(KP_IFACE_FAILED, EPERM, false)});
    QTest::newRow("not permitted, node not examined")
        << eperm << denied << QStringList{QStringLiteral("设备节点：/dev/hidraw5"), noRule} << kReload << QStringList{};
    // Setting `bus` removes the rule paragraph and the reload command, so only the node line
    // remains as a detail.
    DeviceDiagnosis onBus = diagnosis(KP_DIAG_NOT_OPENABLE, EACCES, {node(KP_IFACE_FAILED, EACCES)});
    onBus.bus = QStringLiteral("/tmp/bus");
    QTest::newRow("denied on the virtual bus: no udev advice") << onBus << denied << QStringList{kNodeLine}
                                                              << QString() << QStringList{};
    // The node named is the one whose failure the verdict names.
    QTest::newRow("busy and denied: the denied node")
        << diagnosis(KP_DIAG_NOT_OPENABLE, EACCES,
                     {[] {
                          // A busy node at another path comes before the denied one. The verdict's
                          // error is EACCES, so the expected node line is `kNodeLine` for the
                          // denied node at /dev/hidraw5, not the busy node at /dev/hidraw1.
                          DiagnosisNode n = node(KP_IFACE_FAILED, EBUSY);
                          n.path = QStringLiteral("/dev/hidraw1");
                          return n;
                      }(),
                      node(KP_IFACE_FAILED, EACCES)})
        << denied << QStringList{kNodeLine, noRule} << kReload << QStringList{};
    // For a busy controller the advice comes first and the node line second, unlike the denied
    // rows where the node line leads.
    QTest::newRow("busy") << diagnosis(KP_DIAG_NOT_OPENABLE, EBUSY, {node(KP_IFACE_FAILED, EBUSY)})
                          << QStringLiteral("控制器已连接，但另一个程序正在使用它。")
                          << QStringList{QStringLiteral("请关闭正在使用它的程序（也可能是本程序的另一个窗口），控制器会自动连接。"),
                                         kNodeLine}
                          << QString() << QStringList{};
    // The expected headline formats `strerror(EIO)` the same way, through `fromLocal8Bit`, so the
    // row holds whatever message text the C library gives.
    QTest::newRow("another error") << diagnosis(KP_DIAG_NOT_OPENABLE, EIO, {node(KP_IFACE_FAILED, EIO)})
                                   << QStringLiteral("控制器已连接，但无法打开：%1。")
                                          .arg(QString::fromLocal8Bit(std::strerror(EIO)))
                                   << QStringList{QStringLiteral("请重新插拔控制器，或换一个 USB 接口。"), kNodeLine}
                                   << QString() << QStringList{};
    // The virtual bus has no cable: a socket that never answers.
    DeviceDiagnosis silent = diagnosis(KP_DIAG_NOT_OPENABLE, ETIMEDOUT, {node(KP_IFACE_FAILED, ETIMEDOUT)});
    // On the virtual bus, ETIMEDOUT gets advice about the virtual controller instead of the
    // replugging advice that EIO gets.
    silent.bus = QStringLiteral("/tmp/bus");
    QTest::newRow("not answering on the virtual bus")
        << silent
        << QStringLiteral("控制器已连接，但无法打开：%1。").arg(QString::fromLocal8Bit(std::strerror(ETIMEDOUT)))
        << QStringList{QStringLiteral("虚拟控制器没有应答：请关闭其他正在使用它的程序，或重新启动虚拟控制器。"), kNodeLine}
        << QString() << QStringList{};
}

void GuideTest::textPerCase()
{
    QFETCH(DeviceDiagnosis, diagnosis);
    QFETCH(QString, headline);
    QFETCH(QStringList, details);
    QFETCH(QString, command);
    QFETCH(QStringList, notes);
    // Only the details are compared with their joiners removed. The headline, command and notes
    // must match exactly as given.
    const GuideText t = guideText(diagnosis);
    QCOMPARE(t.headline, headline);
    QStringList plain;
    for (const QString& d : t.details)
        plain << withoutJoiners(d);
    QCOMPARE(plain, details);
    QCOMPARE(t.command, command);
    QCOMPARE(t.notes, notes);
}

// The panel is hidden before any diagnosis, shows for a denied controller, and hides again for an
// open one, whose text is empty.
void GuideTest::panelShowsOnlyWhatThereIsToSay()
{
    ConnectionGuide guide;
    guide.resize(1400, 800);
    guide.show();
    QVERIFY(!guide.diagnosisPanel()->isVisible());
    guide.showDiagnosis(diagnosis(KP_DIAG_NOT_OPENABLE, EACCES, {node(KP_IFACE_FAILED, EACCES)}));
    QVERIFY(guide.diagnosisPanel()->isVisible());
    const QString text = guide.diagnosisLabel()->text();
    QVERIFY2(withoutJoiners(text).contains(QStringLiteral("/dev/hidraw5")), qPrintable(text));
    // The label holds HTML, so the command's `&&` appears escaped.
    QVERIFY2(text.contains(kReload.toHtmlEscaped()), qPrintable(text));
    // Inside the guide, above its bottom edge.
    QVERIFY(guide.rect().contains(guide.diagnosisPanel()->geometry()));
    // A lower bound on the panel's height, so a panel that has collapsed fails the test.
    QVERIFY(guide.diagnosisPanel()->height() > 60);
    guide.showDiagnosis(diagnosis(KP_DIAG_OPEN, 0, {node(KP_IFACE_HELD, 0)}));
    QVERIFY(!guide.diagnosisPanel()->isVisible());
}

void GuideTest::panelFollowsTheLanguage()
{
    ConnectionGuide guide;
    guide.resize(1400, 800);
    guide.show();
    guide.showDiagnosis(diagnosis(KP_DIAG_NOT_OPENABLE, EBUSY, {node(KP_IFACE_FAILED, EBUSY)}));
    QTranslator english;
    // The translation is loaded from the language folder next to the test binary. A failed load
    // fails the test rather than testing Chinese twice.
    QVERIFY(english.load(QCoreApplication::applicationDirPath() + QStringLiteral("/language/Translation_en.qm")));
    QCoreApplication::installTranslator(&english);   // sends the language change
    // `QTRY_` is used because `installTranslator` posts the language change, and the label is
    // rebuilt only once that event is delivered.
    QTRY_VERIFY2(guide.diagnosisLabel()->text().contains(QStringLiteral("another program is using it")),
                 qPrintable(guide.diagnosisLabel()->text()));
    QCoreApplication::removeTranslator(&english);
    // With the translator removed, the label must return to the Chinese text as written.
    QTRY_VERIFY(guide.diagnosisLabel()->text().contains(QStringLiteral("另一个程序正在使用它")));
}

// The panel lies below the step cards and their captions (and above the
// guide's bottom edge), and its words fit it, in each language.
void GuideTest::panelCoversNoStepCard_data()
{
    // Reuses `textPerCase`'s rows. Only the diagnosis and the headline are fetched from each.
    textPerCase_data();
}

void GuideTest::panelCoversNoStepCard()
{
    QFETCH(DeviceDiagnosis, diagnosis);
    QFETCH(QString, headline);
    if (headline.isEmpty())
        QSKIP("nothing to say: no panel");
    // The cards and captions end 580 pixels down the picture.
    const int cardsBottomInPicture = 580;
    // Chinese is the text as written, so no file is loaded for "zh".
    for (const char* language : {"zh", "en", "de", "fr", "it", "es"}) {
        QTranslator translator;
        if (QLatin1String(language) != QLatin1String("zh"))
            QVERIFY(translator.load(QCoreApplication::applicationDirPath() +
                                    QStringLiteral("/language/Translation_%1.qm").arg(QLatin1String(language))));
        QCoreApplication::installTranslator(&translator);
        // A fresh guide for each language, built after that language's translator is installed.
        ConnectionGuide guide;
        guide.resize(1400, 800);
        // The program's look: the panel's words at the style sheet's size.
        loadStyleSheet();
        guide.show();
        guide.showDiagnosis(diagnosis);
        QWidget* panel = guide.diagnosisPanel();
        QLabel* label = guide.diagnosisLabel();
        QVERIFY(panel->isVisible());
        // The panel's top must be at least 580 pixels below the top of the picture widget.
        QVERIFY2(panel->y() >= guide.bgWid->y() + cardsBottomInPicture, language);
        // The picture's headline stays below the 48-pixel title bar.
        QVERIFY2(guide.bgWid->y() + 100 >= 48, language);
        QVERIFY(guide.rect().contains(panel->geometry()));
        // `heightForWidth` at the label's current width is the height its wrapped text needs. If
        // it exceeds the label's actual height, words are cut off, and the message prints both
        // numbers.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels").arg(QLatin1String(language))
                                .arg(label->heightForWidth(label->width())).arg(label->height())));
        // The translator is removed at the end of each pass, so the next language starts from the
        // text as written.
        QCoreApplication::removeTranslator(&translator);
    }
}

namespace {

// The paths a line break falls inside, text laid out at every width from the
// longest path's to the panel's, as a word-wrapping label does.
QStringList brokenPaths(const QString& text, const QStringList& paths, const QFont& font)
{
    // Positions in the text as shown -> in the text without joiners.
    QString plain;
    // `plainAt` maps each index of the shown text, plus the index one past its end, to an index in
    // `plain`. `plain` is the text without word joiners and with no-break spaces turned into
    // spaces. This lets line starts from `QTextLayout` be compared with positions where paths are
    // found in `plain`. Example: for "a", joiner, "b", `plainAt` is [0, 1, 1, 2].
    QVector<int> plainAt(text.size() + 1);
    for (int i = 0; i < text.size(); ++i) {
        plainAt[i] = plain.size();
        if (text.at(i) != QChar(kWordJoiner))
            plain += text.at(i) == QChar(0x00A0) ? QChar(' ') : text.at(i);
    }
    plainAt[text.size()] = plain.size();
    QStringList broken;
    const QFontMetrics fm(font);
    int from = 0;
    // Layout starts at the widest path's advance plus 4 pixels, because any narrower line would
    // have to break that path whatever the text does.
    for (const QString& path : paths)
        from = qMax(from, fm.horizontalAdvance(path) + 4);
    // Every width from there up to 1100 pixels, in steps of 5, gets a fresh layout.
    for (int width = from; width <= 1100; width += 5) {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QVector<int> starts;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // Each line's start is recorded in `plain` coordinates.
            starts << plainAt[line.textStart()];
        }
        layout.endLayout();
        for (const QString& path : paths) {
            // Searching again from `at + 1` finds every occurrence of the path, including
            // overlapping ones.
            for (int at = plain.indexOf(path); at >= 0; at = plain.indexOf(path, at + 1)) {
                for (int start : starts) {
                    // Only a line that starts strictly inside an occurrence counts. A break just
                    // before the path, where `start == at`, is allowed. The message shows the
                    // split with a `|`.
                    if (start > at && start < at + path.size())
                        broken << QStringLiteral("%1 at %2 px: %3|%4").arg(path).arg(width)
                                      .arg(plain.mid(at, start - at), plain.mid(start, at + path.size() - start));
                }
            }
        }
    }
    return broken;
}

}  // namespace

void GuideTest::pathsStayOnOneLine_data()
{
    QTest::addColumn<QString>("language");
    for (const char* language : {"zh", "en", "de", "fr", "it", "es"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// "/usr/lib/udev/ ↵ rules.d/…", "70- ↵ karvonite.rules": no line of the
// guide's panel breaks inside a path or a file name.
void GuideTest::pathsStayOnOneLine()
{
    QFETCH(QString, language);
    QTranslator translator;
    if (language != QLatin1String("zh"))
        QVERIFY(translator.load(QCoreApplication::applicationDirPath() +
                                QStringLiteral("/language/Translation_%1.qm").arg(language)));
    QCoreApplication::installTranslator(&translator);
    // Between them, the two diagnoses name every path in `paths`: the missing rule names the file
    // and the /etc folder, and the installed rule names its full path.
    DeviceDiagnosis missingRule = diagnosis(KP_DIAG_NOT_OPENABLE, EACCES, {node(KP_IFACE_FAILED, EACCES)});
    DeviceDiagnosis installed = missingRule;
    installed.rulePath = QStringLiteral("/usr/lib/udev/rules.d/70-karvonite.rules");
    const QStringList paths{QStringLiteral("/dev/hidraw5"), QStringLiteral("70-karvonite.rules"),
                            QStringLiteral("/etc/udev/rules.d/"), installed.rulePath};
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    // The program's font substitutions are installed before laying out, so Arial resolves as it
    // does in the program.
    installFontSubstitutions();
    QStringList broken;
    for (const DeviceDiagnosis& d : {missingRule, installed}) {
        for (const QString& paragraph : guideText(d).details) {
            // An empty paragraph fails, so no language can pass by showing nothing.
            QVERIFY(!paragraph.isEmpty());
            broken << brokenPaths(paragraph, paths, font);
        }
    }
    QCoreApplication::removeTranslator(&translator);
    // At most five broken cases are printed.
    QVERIFY2(broken.isEmpty(), qPrintable(broken.mid(0, 5).join('\n')));
}

// A path copied from the panel reaches the clipboard as typed.
void GuideTest::copiedPathsHaveNoJoiners()
{
    ConnectionGuide guide;
    guide.resize(1400, 800);
    DeviceDiagnosis installed = diagnosis(KP_DIAG_NOT_OPENABLE, EACCES, {node(KP_IFACE_FAILED, EACCES)});
    installed.rulePath = QStringLiteral("/usr/lib/udev/rules.d/70-karvonite.rules");
    guide.showDiagnosis(installed);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard is given the path as the panel shows it, with joiners. Once `processEvents`
    // delivers the clipboard change, the clipboard must hold the path as typed, so the guide must
    // rewrite it.
    clipboard->setText(unbreakablePath(installed.rulePath));
    QCoreApplication::processEvents();
    QCOMPARE(clipboard->text(), installed.rulePath);
    // Text the panel does not show is not its to change.
    const QString other = unbreakablePath(QStringLiteral("/home/user/elsewhere"));
    clipboard->setText(other);
    QCoreApplication::processEvents();
    QCOMPARE(clipboard->text(), other);
}

QTEST_MAIN(GuideTest)
#include "tst_guide.moc"
