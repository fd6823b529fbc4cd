/*
 * Asks whether to save, discard or keep unsaved profile edits. UnsavedDialog shows the question,
 * words it for leaving or for exporting, and ends with a Choice code. UnsavedPrompt runs the
 * caller's action at once when nothing is edited. Otherwise it keeps the action in `pending`,
 * shows one dialog that is deleted on close, and acts on its answer in `answer`. `shown` is a
 * QPointer, so it reads null once the dialog is gone, and the next leave then opens a new one.
 */
#include "unsavedprompt.h"

#include "frameless.h"
#include "keyboardaccess.h"
#include "profilesaver.h"
#include "textfit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The purpose is fixed here and picks the wording in translateUI.
UnsavedDialog::UnsavedDialog(QWidget* parent, Purpose purpose) : QDialog(parent), purpose(purpose) {
    setObjectName(QStringLiteral("unsavedDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(520);

    auto* titleWid = new QWidget(this);
    titleWid->setObjectName(QStringLiteral("titleWid"));
    titleWid->setFixedHeight(34);
    labTitle = new QLabel(titleWid);
    labTitle->setObjectName(QStringLiteral("titleLab"));
    btnClose = new QPushButton(titleWid);
    btnClose->setObjectName(QStringLiteral("clsBtn"));
    btnClose->setFixedSize(30, 30);
    labMsg = new QLabel(this);
    labMsg->setObjectName(QStringLiteral("msgLab"));
    labMsg->setWordWrap(true);
    labMsg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labMsg->setMinimumHeight(110);

    btnSave = new QPushButton(this);
    btnSave->setObjectName(QStringLiteral("btnYes"));
    btnDiscard = new QPushButton(this);
    btnDiscard->setObjectName(QStringLiteral("btnNo"));
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnNo"));
    for (QPushButton* b : {btnClose, btnSave, btnDiscard, btnCancel})
        b->setCursor(Qt::PointingHandCursor);
    // With autoDefault off on every button and save as the default, Enter always means save,
    // whichever button has focus.
    for (QPushButton* b : {btnSave, btnDiscard, btnCancel}) {
        b->setMinimumSize(90, 32);
        b->setAutoDefault(false);
    }
    btnSave->setDefault(true);
    btnClose->setAutoDefault(false);
    btnSave->setFocus();
    // Font changes alter the texts' widths, so the buttons and the dialog are sized again.
    refitOnFontChange(this, {btnSave, btnDiscard, btnCancel}, [this] { fitButtons(); });

    auto* title = new QHBoxLayout(titleWid);
    title->setContentsMargins(8, 0, 4, 0);
    title->addWidget(labTitle, 1);
    title->addWidget(btnClose);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnDiscard);
    buttons->addWidget(btnCancel);
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(titleWid);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(24, 16, 16, 16);
    inner->setSpacing(16);
    inner->addWidget(labMsg, 1);
    inner->addLayout(buttons);
    body->addLayout(inner, 1);

    // Each button ends the dialog with its Choice. Cancel is 0, the same as QDialog::Rejected, so
    // Escape and the close button both count as cancel.
    connect(btnSave, &QPushButton::clicked, this, [this] { done(Save); });
    connect(btnDiscard, &QPushButton::clicked, this, [this] { done(Discard); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(Cancel); });
    connect(btnClose, &QPushButton::clicked, this, [this] { done(Cancel); });
    translateUI();
    FramelessDrag::install(this);
}

void UnsavedDialog::setSections(const QStringList& names) {
    tabs = names;
    translateUI();
}

void UnsavedDialog::translateUI() {
    labTitle->setText(tr("未保存的更改"));
    // One page is named in its own sentence, several are listed.
    const bool one = tabs.size() == 1;
    // Names are joined with the Chinese list mark; for example, two tabs A and B read "A、B" inside
    // the several-pages sentence.
    const QString list = tabs.join(tr("、"));
    if (purpose == Purpose::Export) {
        labMsg->setText(one ? tr("“%1”页面的更改尚未保存到控制器。要导出哪一份配置？").arg(list)
                            : tr("以下页面的更改尚未保存到控制器：%1。要导出哪一份配置？").arg(list));
        btnSave->setText(tr("保存并导出"));
        btnDiscard->setText(tr("导出控制器中的配置"));
    } else {
        labMsg->setText(one ? tr("“%1”页面的更改尚未保存到控制器。离开前要保存吗？").arg(list)
                            : tr("以下页面的更改尚未保存到控制器：%1。离开前要保存吗？").arg(list));
        btnSave->setText(tr("保存"));
        btnDiscard->setText(tr("不保存"));
    }
    btnCancel->setText(tr("取消"));
    keyboard::setPictureName(btnClose, keyboard::closeName());
    fitButtons();
}

// Room for the longest wording of any language, in the font the window
// gives the buttons after their texts; the dialog widens for them.
void UnsavedDialog::fitButtons() {
    // 24 + 16 are the inner margins and 2 × 8 the two gaps, 56 in all. Three buttons at 90 give
    // 326, so the width stays 520; buttons of 200, 200 and 150 give 606.
    int row = 24 + 16 + 2 * 8;   // the margins and the gaps between the buttons
    for (QPushButton* b : {btnSave, btnDiscard, btnCancel}) {
        b->setMinimumWidth(fittedButtonWidth(b, 90, 14));
        row += b->minimumWidth();
    }
    setFixedWidth(qMax(520, row));
}

void UnsavedDialog::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        translateUI();
    QDialog::changeEvent(e);
}

UnsavedPrompt::UnsavedPrompt(ProfileModel& model, ProfileSaver& saver, TitleOf titleOf, QWidget* window)
    : QObject(window), model(model), saver(saver), titleOf(std::move(titleOf)), window(window) {}

QStringList UnsavedPrompt::editedTabs() const {
    QStringList tabs;
    // Titles come in section order, whatever order the edits were made in.
    for (int s = 0; s < ProfileModel::kSectionCount; ++s) {
        if (model.edited(ProfileModel::Section(s)))
            tabs << titleOf(ProfileModel::Section(s));
    }
    return tabs;
}

void UnsavedPrompt::leave(std::function<void()> proceed) {
    // Nothing edited: no dialog, and proceed runs right away if given.
    if (!model.anyEdited()) {
        if (proceed)
            proceed();
        return;
    }
    // Replaces any earlier pending action; only the newest one ever runs.
    pending = std::move(proceed);
    const QStringList tabs = editedTabs();
    if (shown) {
        shown->setSections(tabs);   // the question stands, for what is unsaved now
        return;
    }
    shown = new UnsavedDialog(window);
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->setSections(tabs);
    connect(shown, &QDialog::finished, this, &UnsavedPrompt::answer);
    // The size is settled before centring, so the centre uses the final width and height.
    shown->adjustSize();
    if (window)
        shown->move(window->mapToGlobal(QPoint((window->width() - shown->width()) / 2,
                                               (window->height() - shown->height()) / 2)));
    // open() returns at once (window-modal), so leave returns before the answer arrives through
    // finished.
    shown->open();
    emit asked();
}

void UnsavedPrompt::answer(int choice) {
    // The action is taken out before answering, so a leave made during the save stores its own
    // action instead of this one. The save callback keeps its own copy.
    auto proceed = std::move(pending);
    pending = nullptr;
    switch (choice) {
    case UnsavedDialog::Save:
        saver.commit([this, proceed](const ProfileSaver::Outcome& outcome) {
            // A save the controller did not confirm, or one refused, keeps the
            // user where the edits are; the window has said why.
            if (outcome.succeeded() && !model.anyEdited() && proceed)
                proceed();
        });
        break;
    case UnsavedDialog::Discard:
        model.discard();
        if (proceed)
            proceed();
        break;
    // Cancel, the close button and Escape drop the action.
    default:
        break;
    }
}
