/*
 * Builds the profile page: four checkable, mutually exclusive profile buttons, each with a pencil
 * button, a label and a hidden "in use" mark, plus import, export and edit buttons. The selection
 * made here and the controller's active profile are tracked apart; showControllerProfile moves the
 * mark and, while followsController is set, the selection too. Opening goes through openThen,
 * which first asks about unsaved edits via confirmLeave, makes the model current and queues a
 * read-back. Import and export take a path from a hook or a non-native Qt dialog, act on the
 * checked profile through the device queue, and report every outcome as sigNotice.
 */
#include "profilepage.h"
#include "keyboardaccess.h"
#include "product.h"
#include "textfit.h"

#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QCoreApplication>
#include <QDir>
#include <QVariant>
#include <QDebug>

#include <memory>

#include "device.h"
#include "devicequeue.h"
#include "pathtext.h"
#include "profilejson.h"
#include "profilemodel.h"
#include "profilesaver.h"
#include "profilestore.h"
#include "pagelist.h"
#include "unsavedprompt.h"
#include "paths.h"
#include "settings.h"
#include "threads.h"

ProfilePage::ProfilePage(const PageServices& services, QWidget* parent) : QWidget(parent), services(services) {
    ensureModel(this->services, this);
    setObjectName(QStringLiteral("ProfilePage"));
    // Fixed 1400 by 752 layout; every geometry below is given in these coordinates.
    resize(1400, 752);

    auto* bgWid = new QWidget(this);
    bgWid->setObjectName(QStringLiteral("bgWid"));
    bgWid->setGeometry(0, 0, 1400, 752);
    struct Deco {
        const char* name;
        QRect rect;
    };
    // These widgets have no content or behaviour; they only carry object names and places.
    const Deco decorations[] = {{"handWid", {405, 134, 586, 399}},   {"lefthandWid", {309, 132, 77, 426}},
                                {"righthandWid", {1022, 132, 77, 426}}, {"lineWid", {225, 233, 87, 2}},
                                {"lineWid2", {1096, 233, 87, 2}},      {"lineWid3", {225, 467, 87, 2}},
                                {"lineWid4", {1096, 467, 87, 2}}};
    for (const Deco& d : decorations) {
        auto* w = new QWidget(this);
        w->setObjectName(QLatin1String(d.name));
        w->setGeometry(d.rect);
    }

    // Left and right columns, top and bottom rows; entry i belongs to profile i + 1.
    const QPoint cfgPos[] = {{126, 215}, {1170, 215}, {126, 448}, {1170, 448}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cfgButton%1").arg(i + 1));
        // The tag holds the index 0 to 3 that the click handlers read back.
        b->setProperty("tag", i);
        b->setCheckable(true);
        // Only these four buttons under this parent are checkable, so at most one is checked; none
        // is checked at start, which is why checkedProfile can return -1.
        b->setAutoExclusive(true);
        b->setGeometry(QRect(cfgPos[i], QSize(120, 39)));
        b->setCursor(Qt::PointingHandCursor);
        auto* edit = new QPushButton(b);
        edit->setObjectName(QStringLiteral("cfgButtonchl%1").arg(i + 1));
        edit->setProperty("tag", i);
        edit->setGeometry(14, 10, 18, 19);
        edit->setProperty("selected", false);
        edit->setCursor(Qt::PointingHandCursor);
        auto* label = new QLabel(b);
        label->setObjectName(QStringLiteral("cfgLabel%1").arg(i + 1));
        label->setGeometry(42, 0, 65, 39);
        // Clicks on the label fall through to the profile button beneath it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setStyleSheet(QStringLiteral("color: white;"));
        cfgButtons << b;
        editButtons << edit;
        cfgLabels << label;
        // Centred under its button.
        auto* mark = new QLabel(this);
        mark->setObjectName(QStringLiteral("activeMark%1").arg(i + 1));
        // The 220-wide mark is centred under the 120-wide button: for the first one, x = 126 + 60
        // - 110 = 76 and y = 215 + 45 = 260.
        mark->setGeometry(cfgPos[i].x() + 60 - 110, cfgPos[i].y() + 45, 220, 22);
        mark->setAlignment(Qt::AlignCenter);
        mark->setProperty("font-size", 13);
        mark->hide();
        activeMarks << mark;
        // A click on the button only selects; opening needs the pencil or the edit button.
        connect(b, &QPushButton::clicked, this, [this, b] { selectProfile(b->property("tag").toInt()); });
        // The pencil of any profile opens it, selecting it first.
        connect(edit, &QPushButton::clicked, this, [this, edit] {
            bool ok = false;
            const int index = edit->property("tag").toInt(&ok);
            // A tag that is not an integer makes the click do nothing.
            if (!ok)
                return;
            selectProfile(index);
            openProfile(index);
        });
    }

    // Actions, not switches: a screen reader offers them to be pressed.
    auto makeButton = [this](const char* name, QRect rect) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(rect);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    btnImport = makeButton("btnImport", {1033, 683, 79, 39});
    btnExport = makeButton("btnExport", {1122, 683, 79, 39});
    btnEditCfg = makeButton("btnEditCfg", {1211, 683, 79, 39});

    explinLab = new QLabel(this);
    explinLab->setObjectName(QStringLiteral("explinLab"));
    explinLab->setGeometry(825, 653, 461, 20);
    explinLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    explinLab->setProperty("font-size", 14);

    logoLab = new QLabel(this);
    logoLab->setObjectName(QStringLiteral("logoLab"));
    logoLab->setGeometry(610, 623, 186, 15);
    logoLab->setAlignment(Qt::AlignCenter);
    logoLab->setText(QLatin1String(kControllerModel));

    connect(btnImport, &QPushButton::clicked, this, &ProfilePage::importProfile);
    connect(btnExport, &QPushButton::clicked, this, &ProfilePage::exportProfile);
    // Re-emits the checked profile's pencil click, so selecting and opening follow the same path;
    // with no profile checked nothing happens.
    connect(btnEditCfg, &QPushButton::clicked, this, [this] {
        const int i = checkedProfile();
        if (i >= 0)
            emit editButtons[i]->clicked();
    });

    refitOnFontChange(this, {btnEditCfg, btnExport, btnImport}, [this] { fitButtons(); });
    // Sets every text once at construction; changeEvent calls the same method on a language
    // change.
    translateUI();
}

// Qt's own dialog, so it takes the program's dark look on every desktop; it
// starts in the user's documents, never in the program's read-only folders.
QFileDialog* ProfilePage::makeExportDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent, tr("Open Directory"), paths::documentsDir());
    dialog->setFileMode(QFileDialog::Directory);
    // ShowDirsOnly together with Directory mode lists folders only; DontResolveSymlinks keeps a
    // linked folder's own path.
    dialog->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks | QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->resize(900, 540);
    fitFileDialogColumns(dialog);
    return dialog;
}

QFileDialog* ProfilePage::makeImportDialog(QWidget* parent) {
    // The filter lists only .json files, and ExistingFile accepts only a file that exists.
    auto* dialog = new QFileDialog(parent, tr("Open File"), paths::documentsDir(), tr("Config (*.json)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOptions(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->resize(900, 540);
    fitFileDialogColumns(dialog);
    return dialog;
}

int ProfilePage::checkedProfile() const {
    for (int i = 0; i < cfgButtons.size(); ++i) {
        if (cfgButtons[i]->isChecked())
            return i;
    }
    return -1;
}

void ProfilePage::selectProfile(int index) {
    // An index outside the buttons is ignored without a change.
    if (index < 0 || index >= cfgButtons.size())
        return;
    // Picking the controller's own profile lets the selection follow it again.
    followsController = index + 1 == controllerActive;
    // Example: with controllerActive 2, picking index 1 sets following on; picking index 0 sets it
    // off, so later controller changes leave the selection alone.
    markSelected(index);
}

void ProfilePage::markSelected(int index) {
    for (int j = 0; j < cfgButtons.size(); ++j) {
        QPushButton* edit = editButtons[j];
        edit->setProperty("selected", j == index);
        // The pencil's picture follows the property.
        edit->style()->unpolish(edit);
        edit->style()->polish(edit);
        if (j == index) {
            // Only the selected button is set checked; auto-exclusivity unchecks the one checked
            // before.
            cfgButtons[j]->setChecked(true);
            cfgLabels[j]->setStyleSheet(QStringLiteral("color: black;"));
        } else {
            cfgLabels[j]->setStyleSheet(QStringLiteral("color: white;"));
        }
    }
}

void ProfilePage::showControllerProfile(int profileNo) {
    // Any number outside 1 to 4 becomes 0, which hides every mark and describes no button as in
    // use.
    controllerActive = profileNo >= 1 && profileNo <= 4 ? profileNo : 0;
    for (int j = 0; j < activeMarks.size(); ++j)
        activeMarks[j]->setVisible(j + 1 == controllerActive);
    describeProfiles();
    // The selection moves only while following; after the user picks another profile it stays put.
    if (followsController && controllerActive > 0 && controllerActive <= cfgButtons.size())
        markSelected(controllerActive - 1);
}

void ProfilePage::followControllerAgain() {
    // Following is turned on unconditionally, even while no controller profile is known.
    followsController = true;
    if (controllerActive > 0 && controllerActive <= cfgButtons.size())
        markSelected(controllerActive - 1);
}

// A screen reader tells the controller's profile from the one selected here.
void ProfilePage::describeProfiles() {
    for (int j = 0; j < cfgButtons.size(); ++j)
        cfgButtons[j]->setAccessibleDescription(j + 1 == controllerActive ? activeMarks[j]->text() : QString());
}

void ProfilePage::openProfile(int index) {
    openThen(index, {});
}

void ProfilePage::openThen(int index, std::function<void(bool)> afterRead) {
    // The range matches the four profile buttons.
    if (index < 0 || index > 3)
        return;
    // Edits of the open profile are asked about before a read-back replaces them.
    if (confirmLeave && services.model && services.model->anyEdited()) {
        // The continuation re-enters openThen with the same arguments, so the edit check runs
        // again; with no confirmLeave set, no question is asked.
        confirmLeave([this, index, afterRead] { openThen(index, afterRead); });
        return;
    }
    // With no model, or when the model refuses the index, nothing is signalled or read.
    if (!makeCurrent(index))
        return;
    // Emitted before the read-back begins, even when there is no queue to read with.
    emit sigProfileOpened();
    if (!services.queue)
        return;
    readBackProfile(*services.queue, *services.model, this, [this, index, afterRead](bool complete) {
        // Nothing of a half-read profile reaches the pages, and nothing of it
        // can be saved until it is opened again.
        if (!complete)
            emit sigNotice(tr("配置%1没有从控制器完整读取，页面没有更新，现在无法保存。请稍后重新打开这个配置。")
                               .arg(index + 1));
        // afterRead receives the same completeness flag, after the notice.
        if (afterRead)
            afterRead(complete);
    });
}

bool ProfilePage::makeCurrent(int index) {
    return services.model && services.model->open(index);
}

void ProfilePage::choosePath(const std::function<QString(QWidget*)>& hook, QFileDialog* (*make)(QWidget*),
                              std::function<void(const QString&)> chosen) {
    // A set hook answers synchronously; its string is passed on as is, and an empty string counts
    // as nothing chosen.
    if (hook) {
        chosen(hook(this));
        return;
    }
    // The window goes on while the dialog shows.
    QFileDialog* dialog = make(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [dialog, chosen](int result) {
        const QStringList files = dialog->selectedFiles();
        // A cancelled dialog, or one with no selection, passes an empty string.
        chosen(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    // open() shows the dialog window-modal and returns at once; the answer arrives through
    // finished.
    dialog->open();
}

void ProfilePage::exportProfile() {
    choosePath(chooseExportDir, &ProfilePage::makeExportDialog, [this](const QString& dir) {
        // A cancelled choice, or a missing queue or model, ends the export without a notice.
        if (dir.isEmpty() || !services.queue || !services.model)
            return;
        exportTo(dir);
    });
}

void ProfilePage::exportTo(const QString& dir) {
    // The buttons act on the selected profile, read from the controller; the
    // open one's unsaved edits are asked about first. The user stays on
    // this page: only an edit shows the tab pages.
    ProfileModel* model = services.model;
    const int i = checkedProfile();
    // With no profile checked the model's own profile is used; with index 2 checked, profileNo is
    // 3.
    const int profileNo = i >= 0 ? i + 1 : model->profileNo();
    // Asks only when the exported profile is the open one and has edits; with profile 3 checked
    // while profile 1 is open and edited, the export goes ahead straight away.
    if (model->profileIndex() != profileNo - 1 || !model->anyEdited()) {
        writeExport(dir, profileNo, Exported::AsHeld);
        return;
    }
    QStringList tabs;
    // Each edited section adds its tab's translated title, still letter-spaced, since pageName is
    // not used here.
    for (int s = 0; s < ProfileModel::kSectionCount; ++s) {
        const auto section = ProfileModel::Section(s);
        if (model->edited(section))
            tabs << QCoreApplication::translate("MainWindow", pageList()[size_t(pageOfSection(section))].title);
    }
    auto* question = new UnsavedDialog(window(), UnsavedDialog::Purpose::Export);
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->setSections(tabs);
    question->adjustSize();
    const QWidget* over = window();
    // The dialog is top-level, so the centre is mapped to global coordinates; a 1400 by 752 window
    // and a 400 by 200 dialog give an offset of (500, 276).
    question->move(over->mapToGlobal(
        QPoint((over->width() - question->width()) / 2, (over->height() - question->height()) / 2)));
    connect(question, &QDialog::finished, this, [this, dir, profileNo](int choice) {
        // Discard writes what the controller holds and leaves the edits in the model; any other
        // answer, or Save without a saver, exports nothing.
        if (choice == UnsavedDialog::Discard) {
            writeExport(dir, profileNo, Exported::WithoutEdits);
        } else if (choice == UnsavedDialog::Save && services.saver) {
            services.saver->commit([this, dir, profileNo](const ProfileSaver::Outcome& outcome) {
                // Exports only when the commit succeeded and no edits remain afterwards.
                if (outcome.succeeded() && !services.model->anyEdited())
                    writeExport(dir, profileNo, Exported::Saved);
                else
                    emit sigNotice(tr("没有导出：更改没有保存到控制器。"));
            });
        }
    });
    question->open();
}

void ProfilePage::writeExport(const QString& dir, int profileNo, Exported what) {
    if (!services.queue)
        return;
    // One profile, all of it as the controller holds it now.
    auto read = std::make_shared<ProfileRead>();
    services.queue->submit(
        this,
        [read, profileNo] {
            *read = readProfile(profileNo, true, true);
            // The job's result is the flag handed to the finishing callback.
            return read->complete;
        },
        [this, read, dir, profileNo, what](bool complete) {
            QString path;
            if (!complete) {
                qWarning("export profile failed: the controller did not answer");
                emit sigNotice(tr("导出失败：控制器没有应答，未写入文件。"));
                return;
            }
            const QJsonObject root = profileJson(read->props, keyMapOfRead(read->keyMap), read->light);
            if (writeProfileJson(dir, profileNo, root, &path) != ExportResult::Written) {
                emit sigNotice(tr("导出失败：无法在所选文件夹中写入文件。"));
                return;
            }
            // The native-separator path is passed through unbreakablePath before it goes into the
            // notice.
            const QString where = unbreakablePath(QDir::toNativeSeparators(path));
            switch (what) {
            case Exported::AsHeld:
                emit sigNotice(tr("已导出配置%1：%2").arg(profileNo).arg(where));
                break;
            case Exported::Saved:
                emit sigNotice(tr("已保存更改并导出配置%1：%2").arg(profileNo).arg(where));
                break;
            case Exported::WithoutEdits:
                emit sigNotice(tr("已导出配置%1在控制器中的设置，文件中没有尚未保存的更改：%2").arg(profileNo).arg(where));
                break;
            }
        },
        DeviceQueue::Kind::ReadBack);
}

void ProfilePage::importProfile() {
    choosePath(chooseImportFile, &ProfilePage::makeImportDialog, [this](const QString& file) {
        if (!file.isEmpty())
            importFrom(file);
    });
}

QString ProfilePage::problemText(const ImportProblem& problem) {
    switch (problem.kind) {
    case ImportProblem::None:
        break;
    case ImportProblem::Unreadable:
        return tr("无法读取这个文件");
    case ImportProblem::TooLarge:
        // The limit is given in bytes and shown in whole KB, so 65536 reads as 64.
        return tr("文件太大（超过 %1 KB）").arg(problem.max / 1024);
    case ImportProblem::NotJson:
        return tr("文件不是有效的 JSON（第 %1 个字节附近）").arg(problem.offset);
    case ImportProblem::NotObject:
        // An empty member name means the file's root itself is not an object.
        return problem.member.isEmpty() ? tr("文件的内容不是一个 JSON 对象")
                                        : tr("成员 %1 不是一个对象").arg(problem.member);
    case ImportProblem::Missing:
        return tr("缺少成员 %1").arg(problem.member);
    case ImportProblem::NotText:
        return tr("成员 %1 的值 %2 不是文本").arg(problem.member, problem.value);
    case ImportProblem::NotInteger:
        return tr("成员 %1 的值 %2 不是整数").arg(problem.member, problem.value);
    case ImportProblem::OutOfRange:
        return tr("成员 %1 的值 %2 不在 %3 到 %4 之间")
            .arg(problem.member, problem.value)
            .arg(problem.min)
            .arg(problem.max);
    }
    // A problem of kind None yields an empty string.
    return QString();
}

void ProfilePage::importFrom(const QString& file) {
    // The file is checked in full first: a refused file opens nothing. A
    // good one replaces the read-back's values once the profile has been
    // read, and shows as unsaved edits.
    auto imported = std::make_shared<ImportedProfile>();
    ImportProblem problem;
    // The whole file is checked before anything opens, so a refused file leaves the profile and
    // the model untouched.
    if (!readProfileFile(file, *imported, &problem)) {
        qDebug("import profile failed");
        emit sigNotice(tr("导入失败：%1。没有打开配置。").arg(problemText(problem)));
        return;
    }
    qDebug("import profile success");
    ProfileModel* model = services.model;
    const int i = checkedProfile();
    // With no profile checked, the file is laid straight over the model's current values with no
    // read-back.
    if (i < 0) {
        if (model)
            model->applyImport(*imported);
        return;
    }
    // The checked profile is opened, with unsaved edits asked about first, and the file's values
    // land only after a complete read-back, so they show as edits.
    openThen(i, [imported, model](bool complete) {
        // Laid over a profile that was not read, the file's values would be
        // saved against guesses.
        if (complete && model)
            model->applyImport(*imported);
    });
}

QString ProfilePage::profileName(int index) {
    switch (index) {
    case 0: return tr("配置一");
    case 1: return tr("配置二");
    case 2: return tr("配置三");
    case 3: return tr("配置四");
    // Any index outside 0 to 3 gives an empty name.
    default: return QString();
    }
}

void ProfilePage::translateUI() {
    for (int i = 0; i < cfgLabels.size(); ++i) {
        const QString name = profileName(i);
        cfgLabels[i]->setText(name);
        cfgButtons[i]->setAccessibleName(name);
        editButtons[i]->setAccessibleName(keyboard::within(name, tr("编辑")));
    }
    for (QLabel* mark : activeMarks)
        mark->setText(tr("控制器正在使用"));
    // Runs after the mark texts change, so the descriptions take the new language.
    describeProfiles();
    explinLab->setText(tr("仅对当前已选择配置有效"));
    btnEditCfg->setText(tr("编辑"));
    btnExport->setText(tr("导出"));
    btnImport->setText(tr("导入"));
    fitButtons();
}

// Right-aligned under the hint, as drawn for the Chinese words.
void ProfilePage::fitButtons() {
    // 1290 is btnEditCfg's right edge as placed in the constructor (1211 + 79); the buttons are
    // listed right to left, matching the 10-pixel gaps between 1033, 1122 and 1211.
    fitButtonsLeftwards({btnEditCfg, btnExport, btnImport}, 1290, 10, 79, 12);
}

void ProfilePage::changeEvent(QEvent* e) {
    // Texts are set again before the base class handles the event.
    if (e->type() == QEvent::LanguageChange)
        translateUI();
    QWidget::changeEvent(e);
}

void ProfilePage::paintEvent(QPaintEvent*) {
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    // A plain QWidget subclass draws no style-sheet background unless it paints PE_Widget itself.
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}
