// Every text the window shows fits where it is shown, in every language:
// each label, button, check box, radio button, combo box item and file-list
// column has the room its words need, inside its own frame and padding and
// inside every widget around it, and runs into no neighbouring control. The
// window is built once against the virtual controller; each language is
// chosen through the window's own language box and every page, popup,
// picker, dialog and notice is shown and measured in it.
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "calibration.h"
#include "calibrationhint/hintwindow.h"
#include "confirmdialog.h"
#include "diagnosis_cases.h"
#include "embeddedpad.h"
#include "profilepage.h"
#include "connectionguide.h"
#include "keypickers/keypicker.h"
#include "keypickers/stickdirectionpicker.h"
#include "keys/keypage.h"
#include "language.h"
#include "keycombinationhelp.h"
#include "macros/macroeditor.h"
#include "macros/macropage.h"
#include "mainwindow.h"
#include "device.h"
#include "messagetips.h"
#include "motion/motionpage.h"
#include "other/otherpage.h"
#include "paths.h"
#include "profilemodel.h"
#include "queue_gate.h"
#include "rangeslider.h"
#include "settings.h"
#include "settings/settingspopup.h"
#include "sticks/stickpage.h"
#include "switchcontrol.h"
#include "triggers/triggerpage.h"
#include "unsavedprompt.h"

namespace {

// Room a push button keeps between its text and its edges (its style's
// border and padding count), and between a text and the next control.
constexpr int kButtonEdge = 8;
constexpr int kGap = 4;

// Texts that may be cut on purpose, by object name: each with its reason.
struct Allowed {
    const char* name;
    const char* reason;
};
const Allowed kAllowed[] = {
    {"lookInCombo", "the file dialog's folder path and its history: as long as the folders are deep"},
};

bool allowed(const QWidget* w)
{
    for (const Allowed& a : kAllowed)
        if (w->objectName() == QLatin1String(a.name))
            return true;
    return false;
}

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The part of r (in w's coordinates) that w's ancestors do not clip.
QRect unclipped(const QWidget* w, const QRect& r)
{
    const QPoint origin = w->mapTo(w->window(), QPoint());
    QRect inWindow = r.translated(origin);
    for (const QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
        inWindow &= QRect(p->mapTo(p->window(), QPoint()), p->size());
    return inWindow.translated(-origin);
}

QString plain(QString text)
{
    // Mnemonic markers are not drawn.
    return text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(
        QLatin1Char('\x01'), QLatin1Char('&'));
}

int widest(const QFontMetrics& fm, const QString& text)
{
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = qMax(w, fm.horizontalAdvance(line));
    return w;
}

// A text and where it is drawn.
struct Placed {
    const QWidget* widget;
    QString text;
    QRect rect;   // in the window's coordinates
};

class FitCheck {
public:
    QString language;
    QString view;
    QStringList failures;
    int measured = 0;   // texts measured, over all views

    void begin(const QString& code)
    {
        language = code;
        failures.clear();
        reported.clear();
        measured = 0;
    }

    // root and every widget under it that is shown; how many texts it measured.
    int check(QWidget* root)
    {
        const int before = measured;
        placed.clear();
        controls.clear();
        QList<QWidget*> all = root->findChildren<QWidget*>();
        all.prepend(root);
        for (QWidget* w : all) {
            if (!w->isVisible() || allowed(w))
                continue;
            if (auto* l = qobject_cast<QLabel*>(w))
                label(l);
            else if (auto* c = qobject_cast<QComboBox*>(w))
                combo(c);
            else if (auto* b = qobject_cast<QPushButton*>(w))
                pushButton(b);
            else if (auto* b = qobject_cast<QCheckBox*>(w))
                indicatorButton(b, QStyle::SE_CheckBoxContents);
            else if (auto* b = qobject_cast<QRadioButton*>(w))
                indicatorButton(b, QStyle::SE_RadioButtonContents);
            else if (auto* h = qobject_cast<QHeaderView*>(w))
                header(h);
            else if (auto* t = qobject_cast<QTabBar*>(w))
                tabBar(t);
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                qobject_cast<QAbstractSlider*>(w) || qobject_cast<QLineEdit*>(w) ||
                qobject_cast<SwitchControl*>(w) || qobject_cast<RangeSlider*>(w))
                controls << w;
        }
        overlaps();
        return measured - before;
    }

private:
    std::vector<Placed> placed;
    QList<QWidget*> controls;
    QSet<QString> reported;

    void fail(const QWidget* w, const QString& text, const QString& what, int needed, int has)
    {
        const QString line = QStringLiteral("%1 / %2 / %3 / \"%4\" / %5 %6 px / has %7 px")
                                 .arg(language, view, nameOf(w), QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                      what)
                                 .arg(needed)
                                 .arg(has);
        // Once per widget and text, in the first view that shows it.
        const QString key = QString::number(quintptr(w)) + text + what;
        if (reported.contains(key))
            return;
        reported.insert(key);
        failures << line;
    }

    // textRect, the line boxes of the text as drawn in w, must lie inside
    // room, and no glyph may be cut by the widget or anything around it.
    void fits(const QWidget* w, const QString& text, const QRect& textRect, const QRect& room,
              const QFontMetrics& fm, const QRect& drawn = QRect())
    {
        const QRect seen = unclipped(w, room) & textRect;
        if (seen.width() < textRect.width())
            fail(w, text, QStringLiteral("needs"), textRect.width(), qMax(0, seen.width()));
        if (text.contains(QLatin1Char('\n')) || textRect.height() > fm.height() + 1) {
            if (seen.height() < textRect.height())
                fail(w, text, QStringLiteral("needs height"), textRect.height(), qMax(0, seen.height()));
        } else {
            // One line, centred as the style draws it: its ink must be seen.
            const int baseline = textRect.top() + fm.ascent();
            const QRect ink = fm.tightBoundingRect(text).translated(textRect.left(), baseline);
            const QRect visible = unclipped(w, w->rect());
            if (ink.top() < visible.top() || ink.bottom() > visible.bottom())
                fail(w, text, QStringLiteral("needs height"), ink.height(),
                     qMax(0, (visible & ink).height()));
        }
        ++measured;
        const QRect shown = drawn.isNull() ? textRect : drawn;
        placed.push_back({w, text, shown.translated(w->mapTo(w->window(), QPoint()))});
    }

    void label(QLabel* l)
    {
        // A label with a buddy draws its mnemonic as an underline.
        const QString text = l->buddy() ? plain(l->text()) : l->text();
        if (text.trimmed().isEmpty() || !l->pixmap(Qt::ReturnByValue).isNull() || l->movie())
            return;
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const bool rich = l->textFormat() == Qt::RichText ||
                          (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (rich) {
            QTextDocument doc;
            doc.setDocumentMargin(0);
            doc.setDefaultFont(l->font());
            doc.setHtml(text);
            if (l->wordWrap())
                doc.setTextWidth(room.width());
            const QSize size(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
            fits(l, doc.toPlainText(), QStyle::alignedRect(l->layoutDirection(), l->alignment(), size, room), room,
                 l->fontMetrics());
            return;
        }
        const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        fits(l, text, l->fontMetrics().boundingRect(room, flags, text), room, l->fontMetrics());
    }

    // What the style draws a button's text and icon from.
    static QStyleOptionButton buttonOption(const QAbstractButton* b)
    {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        return opt;
    }

    void pushButton(QPushButton* b)
    {
        const QString text = plain(b->text());
        if (text.trimmed().isEmpty())
            return;
        QStyleOptionButton opt = buttonOption(b);
        opt.features = b->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        // Checked buttons of a group draw their text in bold.
        QFont font = b->font();
        int width = widest(QFontMetrics(font), text);
        if (b->isCheckable()) {
            font.setBold(true);
            width = qMax(width, widest(QFontMetrics(font), text));
        }
        if (!b->icon().isNull())
            width += b->iconSize().width() + 4;
        const QFontMetrics fm(font);
        // A glyph (an arrow) is the button's picture, drawn edge to edge.
        const bool words = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
        const int pad = words ? qMax(0, kButtonEdge - (b->width() - room.width()) / 2) : 0;
        const QSize size(width + 2 * pad, fm.height() * int(text.count(QLatin1Char('\n')) + 1));
        const QRect padded = QStyle::alignedRect(b->layoutDirection(), Qt::AlignCenter, size, room);
        fits(b, text, padded, room, fm, padded.adjusted(pad, 0, -pad, 0));
    }

    void indicatorButton(QAbstractButton* b, QStyle::SubElement element)
    {
        const QString text = plain(b->text());
        if (text.trimmed().isEmpty())
            return;
        const QStyleOptionButton opt = buttonOption(b);
        const QRect room = b->style()->subElementRect(element, &opt, b);
        int width = widest(b->fontMetrics(), text);
        if (!b->icon().isNull())
            width += b->iconSize().width() + 4;
        const QSize size(width, b->fontMetrics().height());
        fits(b, text, QStyle::alignedRect(b->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, size, room),
             room, b->fontMetrics());
    }

    void combo(QComboBox* c)
    {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        opt.iconSize = c->iconSize();
        const QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        for (int i = 0; i < c->count(); ++i) {
            const QString text = c->itemText(i);
            if (text.isEmpty())
                continue;
            int width = c->fontMetrics().horizontalAdvance(text);
            if (!c->itemIcon(i).isNull())
                width += c->iconSize().width() + 4;
            const QSize size(width, c->fontMetrics().height());
            const QRect r = QStyle::alignedRect(c->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, size, room);
            const QRect seen = unclipped(c, room) & r;
            if (seen.width() < r.width())
                fail(c, text, QStringLiteral("needs"), r.width(), qMax(0, seen.width()));
            ++measured;
        }
    }

    // Each column of a list (the file dialogs' name, size, type, date) as
    // wide as its title.
    void header(QHeaderView* h)
    {
        if (h->orientation() != Qt::Horizontal || !h->model())
            return;
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) == 0)
                continue;
            const QString text = h->model()->headerData(i, Qt::Horizontal).toString();
            if (text.isEmpty())
                continue;
            // As wide as its title, and not scrolled out of sight.
            const int needed = h->sectionSizeHint(i);
            const int left = h->sectionViewportPosition(i);
            const int seen = qMin(h->viewport()->width(), left + h->sectionSize(i)) - qMax(0, left);
            if (seen < needed)
                fail(h, text, QStringLiteral("needs"), needed, qMax(0, seen));
            ++measured;
        }
    }

    // Each tab as wide as its title, and all of them on the bar: none
    // scrolled away or elided.
    void tabBar(QTabBar* t)
    {
        for (int i = 0; i < t->count(); ++i) {
            const QString text = plain(t->tabText(i));
            const QRect r = t->tabRect(i);
            QFont font = t->font();
            font.setBold(true);   // the current tab's title
            const int needed = QFontMetrics(font).horizontalAdvance(text) + 2 * kGap;
            const int seen = (unclipped(t, t->rect()) & r).width();
            if (qMin(seen, r.width()) < needed)
                fail(t, text, QStringLiteral("needs"), needed, qMin(seen, r.width()));
            ++measured;
        }
    }

    // A text runs into no other control or text: it keeps kGap from any it
    // is not drawn on.
    void overlaps()
    {
        for (const Placed& p : placed) {
            const QRect reach = p.rect.adjusted(-kGap, 0, kGap, 0);
            auto clash = [&](const QWidget* other, const QRect& otherRect) {
                if (other == p.widget || other->isAncestorOf(p.widget) || p.widget->isAncestorOf(other))
                    return false;
                // A caption drawn on a control (a card, a button) is meant to be there.
                return reach.intersects(otherRect) && !otherRect.contains(p.rect);
            };
            for (const QWidget* c : controls) {
                const QRect r(c->mapTo(c->window(), QPoint()), c->size());
                if (clash(c, r))
                    fail(p.widget, p.text, QStringLiteral("runs into ") + nameOf(c), 0, 0);
            }
            for (const Placed& q : placed) {
                if (&q != &p && q.rect.intersects(p.rect) && clash(q.widget, q.rect))
                    fail(p.widget, p.text, QStringLiteral("runs into ") + nameOf(q.widget), 0, 0);
            }
        }
    }
};

bool drained(const MainWindow& w) { return drainQueue(*w.services().queue); }

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void textsFit_data();
    void textsFit();

private:
    // Shows one view, measures the window and the windows of its own it
    // opened, then undoes what show did.
    void look(const QString& view, const std::function<void()>& show, const std::function<void()>& hide = {},
              std::vector<QWidget*> layers = {});
    void lookAtPages();
    void lookAtPopups();
    void lookAtDialogs();

    QTemporaryDir work;
    EmbeddedPad pad;
    std::unique_ptr<MainWindow> window;
    FitCheck check;
};

void TextFitTest::initTestCase()
{
    QVERIFY(work.isValid());
    paths::overrideRoots(work.filePath(QStringLiteral("w")), QString());
    QDir::setCurrent(paths::resourceDir());
    QString why;
    QVERIFY2(pad.start(QString(), &why), qPrintable(why));
    QVERIFY(Device::openLibrary());
    window = std::make_unique<MainWindow>();
    window->quitApplication = [] {};
    window->show();
    window->setPageState(1);
    QVERIFY(drained(*window));
    window->profileLayer()->btnEditCfg->click();
    QVERIFY(drained(*window));
    QCOMPARE(window->pageState(), 2);
    // Every page built once, before any language is chosen.
    for (int t = 0; t < window->tabWidget()->count(); ++t)
        window->tabWidget()->setCurrentIndex(t);
    QVERIFY(drained(*window));
}

void TextFitTest::cleanupTestCase()
{
    if (window)
        window->services().model->discard();
    window.reset();
}

void TextFitTest::textsFit_data()
{
    QTest::addColumn<int>("language");
    for (int i = 0; i < kLanguageCount; ++i)
        QTest::newRow(kLanguageCodes[i]) << i;
}

void TextFitTest::look(const QString& view, const std::function<void()>& show, const std::function<void()>& hide,
                       std::vector<QWidget*> layers)
{
    show();
    QCoreApplication::processEvents();
    check.view = view;
    // A popup over the window is all the user sees there: only it is measured.
    if (layers.empty())
        layers.push_back(window.get());
    int texts = 0;
    for (QWidget* w : layers) {
        // A view that did not open would pass unseen.
        QVERIFY2(w && w->isVisible(), qPrintable(view + QStringLiteral(": not shown")));
        texts += check.check(w);
    }
    QVERIFY2(texts > 0 || layers.front() != window.get(), qPrintable(view + QStringLiteral(": no text")));
    if (hide)
        hide();
}

void TextFitTest::lookAtPages()
{
    MainWindow& w = *window;
    w.setPageState(0);
    for (const auto& c : {diagnosisOf(KP_DIAG_NOT_OPENABLE, EACCES, {controllerNode(KP_IFACE_FAILED, EACCES)}),
                          DeviceDiagnosis{}}) {
        look(QStringLiteral("guide"), [&] { w.guideLayer()->showDiagnosis(c); });
    }
    look(QStringLiteral("profiles"), [&] { w.setPageState(1); });
    w.services().model->discard();
    w.profileLayer()->btnEditCfg->click();
    QVERIFY(drained(w));
    QTabWidget* tabs = w.tabWidget();
    for (int t = 0; t < tabs->count(); ++t) {
        const QString name = QString::fromLatin1(w.page(PageId(t))->metaObject()->className());
        look(name, [&] { tabs->setCurrentIndex(t); });
    }

    auto* sticks = qobject_cast<StickPage*>(w.page(PageId::Sticks));
    tabs->setCurrentIndex(int(PageId::Sticks));
    look(QStringLiteral("StickPage right"), [&] { sticks->rightButton()->click(); }, [&] { sticks->leftButton()->click(); });

    // Each mapping of the motion page, and a trigger key that opens the
    // stick-direction picker.
    auto* motion = qobject_cast<MotionPage*>(w.page(PageId::Motion));
    tabs->setCurrentIndex(int(PageId::Motion));
    for (int m : {MotionPage::LeftStick, MotionPage::Mouse, MotionPage::DPad})
        look(QStringLiteral("MotionPage mapping %1").arg(m), [&] { motion->mappingButton(m)->click(); });
    look(QStringLiteral("stick-direction picker"), [&] { motion->findChild<QPushButton*>(QStringLiteral("cvBtn1"))->click(); },
         [&] {
             if (w.stickKeyPicker())
                 w.stickKeyPicker()->hide();
             motion->findChild<QPushButton*>(QStringLiteral("cvBtn0"))->click();
         },
         {w.stickKeyPicker()});

    auto* keys = qobject_cast<KeyPage*>(w.page(PageId::Keys));
    tabs->setCurrentIndex(int(PageId::Keys));
    QTest::mouseClick(keys->mappingButton(QStringLiteral("RB")), Qt::LeftButton);
    for (int t = 0; t < keys->picker()->tabs()->count(); ++t)
        look(QStringLiteral("key picker %1").arg(t), [&] { keys->picker()->tabs()->setCurrentIndex(t); }, {},
             {keys->picker()});
    look(QStringLiteral("KeyPage mapped"), [&] { keys->picker()->hide(); });

    auto* macros = qobject_cast<MacroPage*>(w.page(PageId::Macros));
    tabs->setCurrentIndex(int(PageId::Macros));
    QVERIFY(QTest::qWaitFor([macros] { return macros->editButton(0)->isEnabled(); }, 10000));
    look(QStringLiteral("macro editor"), [&] { macros->editButton(0)->click(); },
         [&] { macros->editor()->backButton()->click(); });
    w.services().model->discard();
}

void TextFitTest::lookAtPopups()
{
    MainWindow& w = *window;
    look(QStringLiteral("settings popup"), [&] {
        w.on_btnSet_clicked();
        QCoreApplication::processEvents();
        QVERIFY(drained(w));
    }, [&] { w.settingsPopup()->hide(); }, {w.settingsPopup()});
    look(QStringLiteral("key-combination help"), [&] { w.keyCombHelp()->show(); }, [&] { w.keyCombHelp()->hide(); },
         {w.keyCombHelp()});
    std::unique_ptr<QueueGate> busy;
    const auto gate = [&](DeviceQueue::Kind kind) { busy = std::make_unique<QueueGate>(*w.services().queue, kind); };
    const auto open = [&] {
        busy.reset();
        QVERIFY(QTest::qWaitFor([&w] { return !w.busyCover()->isVisible(); }, 30000));
    };
    look(QStringLiteral("saving"), [&] { gate(DeviceQueue::Kind::Save); }, open, {w.savingToast()});
    look(QStringLiteral("reading"), [&] { gate(DeviceQueue::Kind::ReadBack); }, open, {w.savingToast()});
    look(QStringLiteral("save not confirmed"), [&] { w.saveNotConfirmed(); }, [&] { w.noticeBox()->hide(); },
         {w.noticeBox()});
    look(QStringLiteral("reset notice"), [&] { w.showNotice(OtherPage::tr("重置设备成功！")); },
         [&] { w.noticeBox()->hide(); }, {w.noticeBox()});
    look(QStringLiteral("minimised, still running"), [&] { w.showNotice(MainWindow::stillRunningText()); },
         [&] { w.noticeBox()->hide(); }, {w.noticeBox()});
    CalibrationService* calibration = w.services().calibration;
    for (auto kind : {CalibrationService::Kind::Motion, CalibrationService::Kind::Sticks}) {
        look(QStringLiteral("calibration hint"), [&] { emit calibration->started(kind); },
             [&] { emit calibration->ended(kind); }, {w.hintWindow()});
    }
    if (QWidget* streamer = w.streamerWindow())
        look(QStringLiteral("streamer window"), [&] { streamer->show(); }, [&] { streamer->hide(); }, {streamer});

    // The question before edits are left behind.
    auto* triggers = qobject_cast<TriggerPage*>(w.page(PageId::Triggers));
    w.tabWidget()->setCurrentIndex(int(PageId::Triggers));
    RangeSlider* range = triggers->rangeSlider(TriggerPage::kLeft);
    range->setLowerValue(range->lowerValue() == 30 ? 31 : 30);
    look(QStringLiteral("unsaved marks"), [] {});
    triggers->returnBtn->click();
    auto* question = w.findChild<UnsavedDialog*>();
    QVERIFY(question);
    look(QStringLiteral("unsaved question"), [] {}, [&] { question->btnDiscard->click(); }, {question});

    // The question before an export of the open profile with edits.
    range->setLowerValue(range->lowerValue() == 30 ? 31 : 30);
    ProfilePage* profiles = w.profileLayer();
    profiles->chooseExportDir = [this](QWidget*) { return work.path(); };
    profiles->selectProfile(w.services().model->profileIndex());
    profiles->exportProfile();
    UnsavedDialog* exporting = nullptr;
    for (UnsavedDialog* d : w.findChildren<UnsavedDialog*>()) {
        if (d->isVisible())
            exporting = d;
    }
    QVERIFY(exporting);
    look(QStringLiteral("export question"), [] {}, [&] { exporting->btnCancel->click(); }, {exporting});
    profiles->chooseExportDir = nullptr;
    w.services().model->discard();
    w.setPageState(2);
}

void TextFitTest::lookAtDialogs()
{
    MainWindow& w = *window;
    auto* other = qobject_cast<OtherPage*>(w.page(PageId::Other));
    w.tabWidget()->setCurrentIndex(int(PageId::Other));
    const struct {
        QString text;
        bool question;
    } messages[] = {
        {OtherPage::tr("当前固件版本不是最新版本，是否需要升级？"), true},
        {OtherPage::tr("恢复出厂设置将清除控制器上四个配置的全部设置，是否继续？"), true},
        {OtherPage::tr("未配置固件更新服务，无法检查新版本。"), false},
    };
    for (const auto& m : messages) {
        QDialog* dialog = other->prepareDialog(m.text, m.question);
        look(QStringLiteral("confirmation"), [&] { dialog->show(); }, [&] { dialog->hide(); }, {dialog});
    }
    // Auto power-off "never": the row's label words change with the choice.
    QComboBox* sleep = other->sleepBox();
    look(QStringLiteral("auto power-off never"), [&] { sleep->setCurrentIndex(sleep->count() - 1); },
         [&] { sleep->setCurrentIndex(0); });
    std::unique_ptr<QFileDialog> dialogs[] = {std::unique_ptr<QFileDialog>(ProfilePage::makeExportDialog(&w)),
                                              std::unique_ptr<QFileDialog>(ProfilePage::makeImportDialog(&w)),
                                              std::unique_ptr<QFileDialog>(SettingsPopup::makePictureDialog(&w))};
    for (auto& dialog : dialogs) {
        dialog->setDirectory(work.path());
        look(QStringLiteral("file dialog ") + dialog->windowTitle(), [&] { dialog->show(); },
             [&] { dialog->hide(); }, {dialog.get()});
    }
}

void TextFitTest::textsFit()
{
    QFETCH(int, language);
    QElapsedTimer clock;
    clock.start();
    // Through the window's own language box.
    window->languageBox()->setCurrentIndex(language);
    QCOMPARE(window->getLanguageIndex(), language);
    check.begin(QLatin1String(kLanguageCodes[language]));
    lookAtPages();
    lookAtPopups();
    lookAtDialogs();
    qInfo("%s: %d texts in %lld ms", kLanguageCodes[language], check.measured, clock.elapsed());
    // language / view / widget / text / needed / has, one a line.
    for (const QString& f : check.failures)
        qWarning("%s", qPrintable(f));
    QVERIFY2(check.failures.isEmpty(), qPrintable(QStringLiteral("%1 texts do not fit").arg(check.failures.size())));
}

QTEST_MAIN(TextFitTest)
#include "tst_textfit.moc"
