/*
 * Keeps the live-report button bits, their key names and their display-button object names in one
 * row list. From it derives a hash keyed by bit and a list of bits in row order. Both are
 * function-local statics, built on the first call and returned by reference afterwards.
 */
#include "livebuttons.h"

namespace {

struct TableRow {
    uint32_t bit;
    const char* name;
    const char* displayButton;
};

const TableRow kRows[] = {
    {0x1, "A", "aWid"},          {0x2, "B", "bWid"},          {0x4, "X", "xWid"},
    {0x8, "Y", "yWid"},          {0x40, "LFT", "lftWid"},     {0x80, "RGT", "rgtWid"},
    {0x100, "UP", "upWid"},      {0x200, "DOWN", "downWid"},  {0x800, "START", "startWid"},
    {0x1000, "LB", "leftWid2"},  {0x2000, "LT", "leftWid"},   {0x4000, "LS", "L3Wid"},
    {0x8000, "RB", "rightWid2"}, {0x10000, "RT", "rightWid"}, {0x20000, "RS", "R3Wid"},
    {0x100000, "BACK", "backWid"}, {0x800000, "HOME", "homeWid"}, {0x10000000, "FN", "midWid"},
};

} // namespace

const LiveButtonTable& liveButtonTable()
{
    // Each bit gets a one-element list holding its (name, display button) pair.
    static const LiveButtonTable table = [] {
        LiveButtonTable t;
        for (const TableRow& r : kRows)
            t.insert(r.bit, {qMakePair(QString::fromLatin1(r.name), QString::fromLatin1(r.displayButton))});
        return t;
    }();
    return table;
}

const QList<uint32_t>& liveButtonBits()
{
    // Keeps the row order, which the hash does not preserve.
    static const QList<uint32_t> bits = [] {
        QList<uint32_t> b;
        for (const TableRow& r : kRows)
            b << r.bit;
        return b;
    }();
    return bits;
}
