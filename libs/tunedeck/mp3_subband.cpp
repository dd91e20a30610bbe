// mp3_subband.cpp: the Layer II allocation tables, the scale factors and the sub-band pool.
#include "tunedeck/mp3_subband.h"

#include "tunedeck/mp3_header.h"
#include "tunedeck/mp3_subband_classes.h"

#include <cmath>

namespace {

// The quantisation classes, from 3 to 65535 levels; 3, 5 and 9 levels come in groups of three.
const MP3QuantClass kClasses[17] = {
    {3, 5, true, 2.0f / 3},           {5, 7, true, 2.0f / 5},          {7, 3, false, 2.0f / 7},
    {9, 10, true, 2.0f / 9},          {15, 4, false, 2.0f / 15},       {31, 5, false, 2.0f / 31},
    {63, 6, false, 2.0f / 63},        {127, 7, false, 2.0f / 127},     {255, 8, false, 2.0f / 255},
    {511, 9, false, 2.0f / 511},      {1023, 10, false, 2.0f / 1023},  {2047, 11, false, 2.0f / 2047},
    {4095, 12, false, 2.0f / 4095},   {8191, 13, false, 2.0f / 8191},  {16383, 14, false, 2.0f / 16383},
    {32767, 15, false, 2.0f / 32767}, {65535, 16, false, 2.0f / 65535}};

// A row of an allocation table: field width and the class of each allocation value (1..).
struct AllocationRow {
    // Width of the allocation field; it also limits how many entries of `classes` can be reached.
    int bits;
    // Indexes into kClasses, found at allocation - 1 because value 0 means no allocation. Shorter
    // rows leave the rest unused.
    signed char classes[15];
};

// Class 1 (5 levels) is skipped here: allocation 2 gives class 2 with 7 levels, and allocation 15
// gives class 16 with 65535.
const AllocationRow kRowHigh = {4, {0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
const AllocationRow kRowMiddle = {4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16}};
const AllocationRow kRowLow = {3, {0, 1, 2, 3, 4, 5, 16}};
const AllocationRow kRowTop = {2, {0, 1, 16}};
const AllocationRow kRowNarrowHigh = {4, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
const AllocationRow kRowNarrowLow = {3, {0, 1, 3, 4, 5, 6, 7}};
const AllocationRow kRowLsfHigh = {4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}};
const AllocationRow kRowLsfMiddle = {3, {0, 1, 3, 4, 5, 6, 7}};
const AllocationRow kRowLsfLow = {2, {0, 1, 3}};

const AllocationRow& Row(const CMP3Header& header, int subBand) {
    // Version 0 has rows of its own, whatever the number of sub-bands, so it is tested first.
    if (header.version == 0)
        return subBand < 4 ? kRowLsfHigh : subBand < 11 ? kRowLsfMiddle : kRowLsfLow;
    // Frames of at most 12 sub-bands use the narrow pair of rows; wider ones fall through to the
    // four rows below.
    if (header.subBands <= 12)
        return subBand < 2 ? kRowNarrowHigh : kRowNarrowLow;
    if (subBand < 3)
        return kRowHigh;
    if (subBand < 11)
        return kRowMiddle;
    return subBand < 23 ? kRowLow : kRowTop;
}

struct ScaleTable {
    float value[64];
    ScaleTable() {
        // Three steps halve the factor: index 0 gives 2, index 3 gives 1, index 6 gives 0.5.
        for (int i = 0; i < 63; ++i)
            value[i] = static_cast<float>(std::pow(2.0, 1.0 - i / 3.0));
        value[63] = 0.0f;
    }
};

const ScaleTable kScales;

// The values index m_objects, so their number must match that array's six entries.
enum PoolKind { L1_MONO, L1_STEREO, L1_INTENSITY, L2_MONO, L2_STEREO, L2_INTENSITY };

template <typename T> void Fill(std::vector<std::unique_ptr<CMP3SubBand>>& objects) {
    for (int i = 0; i < 32; ++i)
        objects.push_back(std::make_unique<T>());
}

} // namespace

const MP3QuantClass* MP3Layer2Class(const CMP3Header& header, int subBand, int allocation) {
    const AllocationRow& row = Row(header, subBand);
    // A 4-bit row accepts 1 to 15 and a 2-bit row 1 to 3; anything else yields null, which callers
    // take as no samples.
    if (allocation <= 0 || allocation >= (1 << row.bits))
        return nullptr;
    // In kRowLow, allocation 3 reads entry 2, which is class 2: 7 levels in 3 bits.
    return &kClasses[static_cast<int>(row.classes[allocation - 1])];
}

int MP3Layer2AllocationBits(const CMP3Header& header, int subBand) {
    return Row(header, subBand).bits;
}

float MP3ScaleFactor(int index) {
    // The mask keeps the lookup inside the 64 entries for any index.
    return kScales.value[index & 63];
}

// Creates all 192 objects up front, 32 of each kind, so that Arrange only has to pick pointers.
CMP3SubBandPool::CMP3SubBandPool() {
    Fill<CMP3SubBandL1>(m_objects[L1_MONO]);
    Fill<CMP3SubBandL1Stereo>(m_objects[L1_STEREO]);
    Fill<CMP3SubBandL1Intensity>(m_objects[L1_INTENSITY]);
    Fill<CMP3SubBandL2>(m_objects[L2_MONO]);
    Fill<CMP3SubBandL2Stereo>(m_objects[L2_STEREO]);
    Fill<CMP3SubBandL2Intensity>(m_objects[L2_INTENSITY]);
}

CMP3SubBandPool::~CMP3SubBandPool() = default;

// The result refers to m_frame and is overwritten by the next call; the objects stay the pool's.
const std::vector<CMP3SubBand*>& CMP3SubBandPool::Arrange(const CMP3Header& header) {
    m_frame.clear();
    const bool layer1 = header.layer == 1;
    // Each kind has 32 objects, so a larger count must not get through.
    const int count = header.subBands > 32 ? 32 : header.subBands;
    for (int sb = 0; sb < count; ++sb) {
        int kind;
        if (header.mode == MP3_SINGLE_CHANNEL)
            kind = layer1 ? L1_MONO : L2_MONO;
        else if (header.mode == MP3_JOINT_STEREO && sb >= header.intensityBound)
            kind = layer1 ? L1_INTENSITY : L2_INTENSITY;
        else
            kind = layer1 ? L1_STEREO : L2_STEREO;
        CMP3SubBand* band = m_objects[kind][static_cast<size_t>(sb)].get();
        // Start resets only the sub-band number and the group count. Allocations of an earlier
        // frame remain until ReadAllocation replaces them, so that must run before the other
        // reads.
        band->Start(sb);
        m_frame.push_back(band);
    }
    return m_frame;
}
