// The window's scale on the screens people have: the desktop's scale in
// quarter steps, shrunk only as far as the screen needs, the content
// centred in a larger window, the remembered size read back.
#include <QtTest>

#include "windowfit.h"

// Registers QMargins as a metatype so that it can serve as a QTest data column in the letterbox
// rows.
Q_DECLARE_METATYPE(QMargins)

using namespace windowfit;

// Data-driven tests of the windowfit functions: each _data slot adds named rows, and the slot of
// the same name fetches one row at a time and compares the result with that row's expected column.
class WindowFitTest : public QObject {
    Q_OBJECT
private slots:
    void desktopScaleInQuarterSteps_data();
    void desktopScaleInQuarterSteps();
    void startScaleFitsTheWorkArea_data();
    void startScaleFitsTheWorkArea();
    void contentCentredInLargerWindows_data();
    void contentCentredInLargerWindows();
    void storedScaleRead_data();
    void storedScaleRead();
};

void WindowFitTest::desktopScaleInQuarterSteps_data() {
    QTest::addColumn<qreal>("qt");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("100 %") << 1.0 << 1.0;
    // Xvfb's 100 dpi without Xft.dpi: Qt guesses from the physical size.
    QTest::newRow("physical 100 dpi") << 100.0 / 96 << 1.0;
    QTest::newRow("physical 92 dpi") << 92.0 / 96 << 1.0;
    QTest::newRow("125 %") << 1.25 << 1.25;
    QTest::newRow("Xft.dpi 144") << 1.5 << 1.5;
    QTest::newRow("Xft.dpi 192") << 2.0 << 2.0;
    QTest::newRow("Xft.dpi 168") << 1.75 << 1.75;
    // Rounds to the nearest quarter step: 1.6 is 0.10 above 1.5 but 0.15 below 1.75, so it gives
    // 1.5, while 1.63 is 0.12 below 1.75 and gives 1.75.
    QTest::newRow("1.6") << 1.6 << 1.5;
    QTest::newRow("1.63") << 1.63 << 1.75;
    // Anything below 1, including zero, negative and NaN input, falls back to 1.0.
    QTest::newRow("below 1") << 0.5 << 1.0;
    QTest::newRow("zero") << 0.0 << 1.0;
    QTest::newRow("negative") << -2.0 << 1.0;
    QTest::newRow("not a number") << qQNaN() << 1.0;
}

void WindowFitTest::desktopScaleInQuarterSteps() {
    QFETCH(qreal, qt);
    QTEST(desktopScale(qt), "scale");
}

void WindowFitTest::startScaleFitsTheWorkArea_data() {
    QTest::addColumn<qreal>("wanted");
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<qreal>("minimum");
    QTest::addColumn<qreal>("scale");
    // Work areas in device pixels, a 32-pixel panel taken off.
    QTest::newRow("1920x1080 at 100 %") << 1.0 << QSizeF(1920, 1048) << 0.5 << 1.0;
    // The height limits the scale: 800 × 1.0 exceeds 736, so the scale drops to 736/800 = 0.92,
    // and the width check 1400 × 0.92 = 1288 still fits in 1366.
    QTest::newRow("1366x768 laptop") << 1.0 << QSizeF(1366, 736) << 0.5 << 736.0 / 800;
    QTest::newRow("1280x720") << 1.0 << QSizeF(1280, 688) << 0.5 << 688.0 / 800;
    QTest::newRow("1920x1080 at 150 %") << 1.5 << QSizeF(1920, 1032) << 0.75 << 1032.0 / 800;
    QTest::newRow("3840x2160 at 200 %") << 2.0 << QSizeF(3840, 2096) << 1.0 << 2.0;
    QTest::newRow("3840x2160, 4K switch") << 2.0 << QSizeF(3840, 2160) << 1.0 << 2.0;
    QTest::newRow("4K switch on 1920x1080") << 2.0 << QSizeF(1920, 1048) << 1.0 << 1048.0 / 800;
    // A remembered scale that fits is kept as it is: 1400 × 1.25 = 1750 and 800 × 1.25 = 1000 both
    // fit in 1920 by 1048.
    QTest::newRow("remembered larger") << 1.25 << QSizeF(1920, 1048) << 0.5 << 1.25;
    QTest::newRow("remembered smaller") << 0.75 << QSizeF(1920, 1048) << 0.5 << 0.75;
    // The minimum only raises a wanted scale that is too small; fitting the screen is handled
    // separately.
    QTest::newRow("remembered below minimum") << 0.2 << QSizeF(1920, 1048) << 0.5 << 0.5;
    // A screen smaller than the smallest size: still wholly on it.
    QTest::newRow("tiny screen") << 1.0 << QSizeF(640, 360) << 0.5 << 360.0 / 800;
    // With an empty area the wanted scale is returned unchanged, and the on-screen checks below
    // are skipped.
    QTest::newRow("no work area known") << 1.5 << QSizeF() << 0.75 << 1.5;
}

void WindowFitTest::startScaleFitsTheWorkArea() {
    QFETCH(qreal, wanted);
    QFETCH(QSizeF, area);
    QFETCH(qreal, minimum);
    QFETCH(qreal, scale);
    const qreal got = startScale(wanted, area, designSize(), minimum);
    // Compared with a tolerance because ratios such as 736.0/800 are not exact in binary; a
    // failure prints the scale that was returned.
    QVERIFY2(qAbs(got - scale) < 1e-9, qPrintable(QString::number(got)));
    if (!area.isEmpty()) {
        // Wholly on the screen, in whole device pixels.
        QVERIFY(qRound(1400 * got) <= area.width());
        QVERIFY(qRound(800 * got) <= area.height());
        QVERIFY(holdsScale(area, got, designSize()));
    }
}

void WindowFitTest::contentCentredInLargerWindows_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QMargins>("margins");
    QTest::newRow("exact") << QSize(1400, 800) << QMargins();
    // The 77 extra pixels are split 38 on the left and 39 on the right, so the odd pixel goes
    // right.
    QTest::newRow("wider") << QSize(1477, 800) << QMargins(38, 0, 39, 0);
    QTest::newRow("taller") << QSize(1400, 900) << QMargins(0, 50, 0, 50);
    // A window smaller than the content gets no margins rather than negative ones.
    QTest::newRow("smaller") << QSize(1300, 700) << QMargins();
}

void WindowFitTest::contentCentredInLargerWindows() {
    QFETCH(QSize, window);
    QTEST(letterbox(window, designSize()), "margins");
}

void WindowFitTest::storedScaleRead_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1") << "1" << 1.0;
    QTest::newRow("1.25") << "1.250" << 1.25;
    QTest::newRow("spaces") << " 0.8 " << 0.8;
    // 0.0 marks text that cannot be used as a scale: empty, non-numeric, zero, negative, out of
    // range or infinite.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("text") << "large" << 0.0;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("negative") << "-1" << 0.0;
    QTest::newRow("huge") << "100" << 0.0;
    QTest::newRow("infinite") << "inf" << 0.0;
}

void WindowFitTest::storedScaleRead() {
    QFETCH(QString, text);
    QTEST(parseScale(text), "scale");
}

QTEST_MAIN(WindowFitTest)
#include "tst_windowfit.moc"
