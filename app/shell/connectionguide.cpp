#include "connectionguide.h"

#include "guidetext.h"
#include "pathtext.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The picture's place, and where its parts lie in it: the line above the
// step cards begins at kHeadlineTop, the cards with their captions end at
// kCardsBottom, the "not found?" hint lies below them.
constexpr QPoint kPictureAt(23, 75);
constexpr int kHeadlineTop = 100, kCardsBottom = 580;
// While the panel says why a controller cannot be opened, the picture moves
// up (its empty top under the title bar) and the panel takes the place of
// the hint below the cards, which it replaces.
constexpr int kTitleBarBottom = 48, kPanelLeft = 129, kPanelWidth = 1140, kPanelBottom = 790;
constexpr int kRaisedPictureY = kTitleBarBottom + 6 - kHeadlineTop;
constexpr int kPanelTop = kRaisedPictureY + kCardsBottom + 8;

QString html(const GuideText& t)
{
    QString out = QStringLiteral("<p style='font-size:18px;font-weight:bold;color:#FFFFFF;'>%1</p>")
                      .arg(t.headline.toHtmlEscaped());
    for (const QString& d : t.details)
        out += QStringLiteral("<p style='color:#B8BCBF;'>%1</p>").arg(d.toHtmlEscaped());
    if (!t.command.isEmpty())
        out += QStringLiteral("<p style='font-family:monospace;color:#00FFFC;'>%1</p>").arg(t.command.toHtmlEscaped());
    for (const QString& n : t.notes)
        out += QStringLiteral("<p style='color:#B8BCBF;'>%1</p>").arg(n.toHtmlEscaped());
    return out;
}

} // namespace

ConnectionGuide::ConnectionGuide(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ConnectionGuide"));
    if (parent)
        setGeometry(0, 0, parent->width(), parent->height());
    auto* picture = new QLabel(this);
    picture->setScaledContents(true);
    bgWid = picture;
    bgWid->setObjectName(QStringLiteral("bgWid"));
    bgWid->setGeometry(QRect(kPictureAt, QSize(1353, 695)));

    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("diagPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);   // its look: the style sheet's #diagPanel
    label = new QLabel(panel);
    label->setObjectName(QStringLiteral("diagLab"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextFormat(Qt::RichText);
    // So the command can be copied into a terminal.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(24, 10, 24, 10);
    layout->addWidget(label);
    panel->setGeometry(kPanelLeft, kPanelTop, kPanelWidth, kPanelBottom - kPanelTop);
    panel->hide();
    // The paths are held together by word joiners (pathtext.h); a path
    // copied from the panel goes to the terminal without them.
    QClipboard* clipboard = QGuiApplication::clipboard();
    connect(clipboard, &QClipboard::dataChanged, this, [this, clipboard] {
        const QString text = clipboard->text();
        if (!text.contains(QChar(kWordJoiner)))
            return;
        // Only the panel's own words: another program's text stays as it is.
        const QString shown = label->text();
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!shown.contains(line.trimmed().toHtmlEscaped()))
                return;
        }
        clipboard->setText(withoutJoiners(text));
    });
}

void ConnectionGuide::showDiagnosis(const DeviceDiagnosis& diagnosis) {
    shown = diagnosis;
    updatePanel();
}

void ConnectionGuide::updatePanel() {
    const GuideText text = guideText(shown);
    if (text.headline.isEmpty()) {
        panel->hide();
        bgWid->move(kPictureAt);
        return;
    }
    label->setText(html(text));
    bgWid->move(kPictureAt.x(), kRaisedPictureY);
    panel->show();
    panel->raise();
}

bool ConnectionGuide::event(QEvent* e) {
    // Keep covering the parent when the window grows.
    if (e->type() == QEvent::ParentChange && parentWidget())
        setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
    if (e->type() == QEvent::LanguageChange)
        updatePanel();
    if (e->type() == QEvent::Show || e->type() == QEvent::Hide)
        applyPicture();
    return QWidget::event(e);
}

void ConnectionGuide::setPicture(const QString& file) {
    pictureFile = file;
    applyPicture();
}

void ConnectionGuide::applyPicture() {
    const QString wanted = isVisible() ? pictureFile : QString();
    if (wanted == appliedFile)
        return;
    appliedFile = wanted;
    // Drawn by the label rather than a style sheet of the guide's own: a
    // style sheet changing on every plug and unplug would polish the
    // panel's text again each time. QIcon picks the @2x file on a doubled
    // screen.
    auto* picture = static_cast<QLabel*>(bgWid);
    picture->setPixmap(wanted.isEmpty() ? QPixmap() : QIcon(wanted).pixmap(bgWid->size()));
}
