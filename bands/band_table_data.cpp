/*
 * Holds the built-in band plan as three constant arrays, and each function below returns a span
 * that views its array in place. bandEntry, bandTargets, subBandEntry and subBandTargets read the
 * band and sub-band arrays and take the first row whose kHz range, mwStep and country all match.
 * serviceTarget reads the service array. The Up and Down columns hold either a kHz value to jump
 * to or one of the markers kNoTarget, kMwBroadcastTarget or kTenMetrePhoneTarget, which the
 * lookups resolve. A kUnchanged in lower, upper or step leaves the record's own value alone.
 */
#include "bands/band_table_rows.h"

namespace ravtune::bands {
namespace {

// Band tuning and the log's band names. Targets are the Up and Down button moves.
constexpr TableRow kBandRows[] = {
    {530, 1700, "MW Broadcast", 530, 1700, 1, kModeUnchanged, kKindUnchanged, 2300, 25600, 10, Country::Any},
    {530, 530, "&Tuning", 100, 30000, 1, kModeUnchanged, 'f', kNoTarget, kNoTarget, 9, Country::Any},
    {531, 1606, "MW Broadcast", 531, 1606, 1, kModeUnchanged, kKindUnchanged, 2300, 25600, 9, Country::Any},
    {1607, 1700, "&Tuning", 100, 30000, 1, kModeUnchanged, 'f', kNoTarget, kNoTarget, 9, Country::Any},
    {1800, 2000, "160 Metre Ham", 1800, 2000, 1, kModeUnchanged, kKindUnchanged, 3500, 28000, 0, Country::Any},
    {2001, 2299, "Utility", 2001, 2299, 1, kModeUnchanged, kKindUnchanged, kNoTarget, kNoTarget, 0, Country::Any},
    {2300, 2495, "120 Metre BC", 2300, 2495, 1, kModeUnchanged, kKindUnchanged, 3200, kMwBroadcastTarget, 0, Country::Any},
    {2500, 2500, "Standard Time", 100, 30000, kUnchanged, kModeUnchanged, kKindUnchanged, 3330, 20000, 0, Country::Any},
    {2851, 3154, "Aero Mobile", 2851, 3154, 1, kModeUnchanged, kKindUnchanged, 3401, 21940, 0, Country::Any},
    {3200, 3325, "90 M Broadcast", 3200, 3400, 1, kModeUnchanged, kKindUnchanged, 4750, 2300, 0, Country::Any},
    {3326, 3329, "90 M Broadcast", 3200, 3400, 1, kModeUnchanged, kKindUnchanged, kNoTarget, kNoTarget, 0, Country::Any},
    {3330, 3330, "Standard Time", 100, 30000, kUnchanged, kModeUnchanged, kKindUnchanged, 5000, 2500, 0, Country::Any},
    {3331, 3334, "90 M Broadcast", 3200, 3400, 1, kModeUnchanged, kKindUnchanged, kNoTarget, kNoTarget, 0, Country::Any},
    {3335, 3400, "90 M Broadcast", 3200, 3400, 1, kModeUnchanged, kKindUnchanged, 4750, 2300, 0, Country::Any},
    {3401, 3499, "Aero Mobile", 3401, 3499, 1, kModeUnchanged, kKindUnchanged, 4651, 2851, 0, Country::Any},
    {3500, 3999, "80 Metre Ham", 3500, 4000, 1, kModeUnchanged, kKindUnchanged, 7000, 1800, 0, Country::Any},
    {4065, 4435, "Maritime Mobile", 4065, 4438, 1, kModeUnchanged, kKindUnchanged, 6200, 26100, 0, Country::Any},
    {4436, 4438, "Maritime Mobile", 4065, 4438, 1, kModeUnchanged, kKindUnchanged, kNoTarget, kNoTarget, 0, Country::Any},
    {4651, 4749, "Aero Mobile", 4651, 4749, 1, kModeUnchanged, kKindUnchanged, 5451, 3401, 0, Country::Any},
    {4750, 4995, "60 Metre BC", 4750, 5060, 1, kModeUnchanged, kKindUnchanged, 5950, 3200, 0, Country::Any},
    {4996, 4999, "Wideband", 100, 30000, 1, kModeUnchanged, 'f', 5950, 3200, 0, Country::Any},
    {5000, 5000, "Standard Time", 100, 30000, kUnchanged, kModeUnchanged, kKindUnchanged, 7335, 3330, 0, Country::Any},
    {5001, 5004, "Wideband", 100, 30000, 1, kModeUnchanged, 'f', 5950, 3200, 0, Country::Any},
    {5005, 5060, "60 Metre BC", 4750, 5060, 1, kModeUnchanged, kKindUnchanged, 5950, 3200, 0, Country::Any},
    {5451, 5679, "Aero Mobile", 5451, 5729, 1, kModeUnchanged, kKindUnchanged, 6526, 4651, 0, Country::Any},
    {5680, 5729, "Aero Mobile", 5451, 5729, 1, kModeUnchanged, kKindUnchanged, kNoTarget, kNoTarget, 0, Country::Any},
    {5950, 6195, "49 Metre BC", 5950, 6195, 1, kModeUnchanged, kKindUnchanged, 9500, 4750, 0, Country::Any},
    {6196, 6199, "Wideband", 100, 30000, 1, kModeUnchanged, 'f', kNoTarget, 4750, 0, Country::Any},
    {6200, 6522, "Maritime Mobile", 6200, 6525, 1, kModeUnchanged, kKindUnchanged, 8195, 4065, 0, Country::Any},
    {6526, 6684, "Aero Mobile", 6526, 6764, 1, kModeUnchanged, kKindUnchanged, 8816, 5451, 0, Country::Any},
    {6685, 6764, "Aero Mobile", 6526, 6764, 1, kModeUnchanged, kKindUnchanged, kNoTarget, kNoTarget, 0, Country::Any},
    {7000, 7300, "40 Metre Ham", 7000, 7300, 1, kModeUnchanged, kKindUnchanged, 10100, 3500, 0, Country::Any},
    {7335, 7335, "Standard Time", 100, 30000, kUnchanged, kModeUnchanged, kKindUnchanged, 10000, 5000, 0, Country::Any},
    {8195, 8815, "Maritime Mobile", 8195, 8815, 1, kModeUnchanged, kKindUnchanged, 12230, 6200, 0, Country::Any},
    {8816, 9039, "Aero Mobile", 8816, 9039, 1, kModeUnchanged, kKindUnchanged, 10006, 6526, 0, Country::Any},
    {9500, 9900, "31 Metre BC", 9500, 9900, 1, kModeUnchanged, kKindUnchanged, 11650, 5950, 0, Country::Any},
    {10000, 10000, "Standard Time", 100, 30000, kUnchanged, kModeUnchanged, kKindUnchanged, 14670, 7335, 0, Country::Any},
    {10006, 10099, "Aero Mobile", 10006, 10099, 1, '2', kKindUnchanged, 11175, 8816, 0, Country::Any},
    {10100, 10150, "30 Metre Ham", 10100, 10150, 1, kModeUnchanged, kKindUnchanged, 14000, 7000, 0, Country::Any},
    {11175, 11399, "Aero Mobile", 11175, 11399, 1, kModeUnchanged, kKindUnchanged, 13200, 10006, 0, Country::Any},
    {11650, 12050, "25 Metre BC", 11650, 12050, 1, kModeUnchanged, kKindUnchanged, 15100, 9500, 0, Country::Any},
    {12230, 13197, "Maritime Mobile", 12230, 13197, 1, kModeUnchanged, kKindUnchanged, 16360, 8195, 0, Country::Any},
    {13200, 13357, "Aero Mobile", 13200, 13357, 1, kModeUnchanged, kKindUnchanged, 17901, 11175, 0, Country::Any},
    {14000, 14350, "20 Metre Ham", 14000, 14350, 1, kModeUnchanged, kKindUnchanged, 18068, 10100, 0, Country::Any},
    {14670, 14670, "Standard Time", 100, 30000, kUnchanged, kModeUnchanged, kKindUnchanged, 15000, 10000, 0, Country::Any},
    {15000, 15000, "Standard Time", 100, 30000, kUnchanged, kModeUnchanged, kKindUnchanged, 20000, 14670, 0, Country::Any},
    {15100, 15600, "19 Metre BC", 15100, 15600, 1, kModeUnchanged, kKindUnchanged, 17550, 11650, 0, Country::Any},
    {16360, 17407, "Maritime Mobile", 16360, 17407, 1, kModeUnchanged, kKindUnchanged, 18780, 12230, 0, Country::Any},
    {17550, 17900, "16 Metre BC", 17550, 17900, 1, kModeUnchanged, kKindUnchanged, 21450, 15100, 0, Country::Any},
    {17901, 18029, "Aero Mobile", 17901, 18029, 1, kModeUnchanged, kKindUnchanged, 21940, 13200, 0, Country::Any},
    {18068, 18168, "17 Metre Ham", 18068, 18168, 1, kModeUnchanged, kKindUnchanged, 21000, 14000, 0, Country::Any},
    {18780, 18899, "Maritime Mobile", 18780, 18899, 1, kModeUnchanged, kKindUnchanged, 19680, 16360, 0, Country::Any},
    {19680, 19797, "Maritime Mobile", 19680, 19797, 1, kModeUnchanged, kKindUnchanged, 22000, 18780, 0, Country::Any},
    {20000, 20000, "Standard Time", 100, 30000, kUnchanged, kModeUnchanged, kKindUnchanged, 2500, 15000, 0, Country::Any},
    {21000, 21449, "15 Metre Ham", 21000, 21450, 1, kModeUnchanged, kKindUnchanged, 24890, 18068, 0, Country::Any},
    {21450, 21850, "13 Metre BC", 21450, 21850, 1, kModeUnchanged, kKindUnchanged, 25600, 17550, 0, Country::Any},
    {21940, 21997, "Aero Mobile", 21940, 21997, 1, kModeUnchanged, kKindUnchanged, 2851, 17901, 0, Country::Any},
    {22000, 22852, "Maritime Mobile", 22000, 22852, 1, kModeUnchanged, kKindUnchanged, 25070, 19680, 0, Country::Any},
    {24890, 24990, "12 Metre Ham", 24890, 24990, 1, kModeUnchanged, kKindUnchanged, 28000, 21000, 0, Country::Any},
    {25070, 25208, "Maritime Mobile", 25070, 25208, 1, kModeUnchanged, kKindUnchanged, 26100, 22000, 0, Country::Any},
    {25600, 26095, "11 Metre BC", 25600, 26095, 1, kModeUnchanged, kKindUnchanged, kMwBroadcastTarget, 21450, 0, Country::Any},
    {26100, 26172, "Maritime Mobile", 26100, 26172, 1, kModeUnchanged, kKindUnchanged, 4065, 25070, 0, Country::Any},
    {28000, 29700, "10 Metre Ham", 28000, 29700, 1, kModeUnchanged, kKindUnchanged, 1800, 24890, 0, Country::Any},
};

// Sub-band tuning and the service commands.
constexpr TableRow kSubBandRows[] = {
    {530, 1700, "MW Broadcast", 530, 1700, 10, '5', kKindUnchanged, 2300, 25600, 10, Country::Any},
    {531, 1606, "MW Broadcast", 531, 1606, 9, '5', kKindUnchanged, 2300, 25600, 9, Country::Any},
    {1800, 1829, "160 M Ham CW", 1800, 1829, 1, kModeCwKeepCwn, kKindUnchanged, 3500, 28000, 0, Country::Any},
    {1830, 1839, "160 M Ham Rtty", 1830, 1839, 1, '6', kKindUnchanged, 3600, 28070, 0, Country::Any},
    {1840, 2000, "160 M Ham Phone", 1840, 2000, 1, '1', kKindUnchanged, 3725, kTenMetrePhoneTarget, 0, Country::Any},
    {2001, 2299, "Marine", 2001, 2299, 1, kModeUnchanged, kKindUnchanged, kNoTarget, kNoTarget, 0, Country::Any},
    {2300, 2495, "120 M Broadcast", 2300, 2495, 5, '5', kKindUnchanged, 3200, kMwBroadcastTarget, 0, Country::Any},
    {2500, 2500, "Standard Time", 100, 30000, kUnchanged, '5', kKindUnchanged, 3330, 20000, 0, Country::Any},
    {2851, 3022, "Aero: Route", 2851, 3154, 3, '2', kKindUnchanged, 3401, 21940, 0, Country::Any},
    {3023, 3154, "Aero: Off Route", 2851, 3154, 1, '2', kKindUnchanged, 4700, 17970, 0, Country::Any},
    {3200, 3325, "90 M Broadcast", 3200, 3400, 5, '5', kKindUnchanged, 4750, 2300, 0, Country::Any},
    {3326, 3329, "90 M Broadcast", 3200, 3400, 5, '5', kKindUnchanged, kNoTarget, kNoTarget, 0, Country::Any},
    {3330, 3330, "Standard Time", 100, 30000, kUnchanged, '5', kKindUnchanged, 5000, 2500, 0, Country::Any},
    {3331, 3334, "90 M Broadcast", 3200, 3400, 5, '5', kKindUnchanged, kNoTarget, kNoTarget, 0, Country::Any},
    {3335, 3400, "90 M Broadcast", 3200, 3400, 5, '5', kKindUnchanged, 4750, 2300, 0, Country::Any},
    {3401, 3499, "Aero: Route", 3401, 3499, 3, '2', kKindUnchanged, 4651, 2851, 0, Country::Any},
    {4065, 4143, "Duplex - Ships", 4065, 4149, 3, '2', kKindUnchanged, 4351, 26145, 0, Country::Any},
    {4146, 4149, "Marine Simplex", 4065, 4149, 3, '2', kKindUnchanged, 6224, 25100, 0, Country::Any},
    {4351, 4435, "Duplex - Coast", 4351, 4435, 3, '2', kKindUnchanged, 6200, 4065, 0, Country::Any},
    {4651, 4699, "Aero: Route", 4651, 4749, 3, '2', kKindUnchanged, 5451, 3401, 0, Country::Any},
    {4700, 4749, "Aero: Off Route", 4651, 4749, 1, '2', kKindUnchanged, 5680, 3023, 0, Country::Any},
    {4750, 4995, "60 M Broadcast", 4750, 5060, 5, '5', kKindUnchanged, 5950, 3200, 0, Country::Any},
    {4996, 4999, "Wideband", 100, 30000, 1, kModeUnchanged, 'f', 5950, 3200, 0, Country::Any},
    {5000, 5000, "Standard Time", 100, 30000, kUnchanged, '5', kKindUnchanged, 7335, 3330, 0, Country::Any},
    {5001, 5004, "Wideband", 100, 30000, 1, kModeUnchanged, 'f', 5950, 3200, 0, Country::Any},
    {5005, 5060, "60 M Broadcast", 4750, 5060, 5, '5', kKindUnchanged, 5950, 3200, 0, Country::Any},
    {5451, 5679, "Aero: Route", 5451, 5729, 3, '2', kKindUnchanged, 6526, 4651, 0, Country::Any},
    {5680, 5729, "Aero: Off Route", 5451, 5729, 1, '2', kKindUnchanged, 6685, 4700, 0, Country::Any},
    {5950, 6195, "49 M Broadcast", 5950, 6195, 5, '5', kKindUnchanged, 9500, 4750, 0, Country::Any},
    {6200, 6221, "Duplex - Ships", 6200, 6230, 3, '2', kKindUnchanged, 6501, 4351, 0, Country::Any},
    {6224, 6230, "Marine Simplex", 6200, 6230, 3, '2', kKindUnchanged, 8294, 4146, 0, Country::Any},
    {6501, 6522, "Duplex - Coast", 6501, 6522, 3, '2', kKindUnchanged, 8195, 6200, 0, Country::Any},
    {6526, 6684, "Aero: Route", 6526, 6764, 3, '2', kKindUnchanged, 8816, 5451, 0, Country::Any},
    {6685, 6764, "Aero: Off Route", 6526, 6764, 1, '2', kKindUnchanged, 8964, 5680, 0, Country::Any},
    {7335, 7335, "Standard Time", 100, 30000, kUnchanged, '5', kKindUnchanged, 10000, 5000, 0, Country::Any},
    {8195, 8291, "Duplex - Ships", 8195, 8297, 3, '2', kKindUnchanged, 8707, 6501, 0, Country::Any},
    {8294, 8297, "Marine Simplex", 8195, 8297, 3, '2', kKindUnchanged, 12353, 6224, 0, Country::Any},
    {8707, 8815, "Duplex - Coast", 8707, 8815, 3, '2', kKindUnchanged, 12230, 8195, 0, Country::Any},
    {8816, 8963, "Aero: Route", 8816, 9039, 3, '2', kKindUnchanged, 10006, 6526, 0, Country::Any},
    {8964, 9039, "Aero: Off Route", 8816, 9039, 1, '2', kKindUnchanged, 11175, 6685, 0, Country::Any},
    {9500, 9900, "31 M Broadcast", 9500, 9900, 5, '5', kKindUnchanged, 11650, 5950, 0, Country::Any},
    {10000, 10000, "Standard Time", 100, 30000, kUnchanged, '5', kKindUnchanged, 14670, 7335, 0, Country::Any},
    {10006, 10099, "Aero: Route", 10006, 10099, 3, '2', kKindUnchanged, 11276, 8816, 0, Country::Any},
    {10100, 10139, "30 M Ham CW", 10100, 10139, 1, kModeCwKeepCwn, kKindUnchanged, 14000, 7100, 0, Country::Any},
    {10140, 10150, "30 M Ham Rtty", 10140, 10150, 1, '6', kKindUnchanged, 14070, 7070, 0, Country::Any},
    {11175, 11275, "Aero: Off Route", 11175, 11399, 1, '2', kKindUnchanged, 13200, 8964, 0, Country::Any},
    {11276, 11399, "Aero: Route", 11175, 11399, 3, '2', kKindUnchanged, 13261, 10006, 0, Country::Any},
    {11650, 12050, "25 M Broadcast", 11650, 12050, 5, '5', kKindUnchanged, 15100, 9500, 0, Country::Any},
    {12230, 12350, "Duplex - Ships", 12230, 12365, 3, '2', kKindUnchanged, 13077, 8707, 0, Country::Any},
    {12353, 12365, "Marine Simplex", 12230, 12365, 3, '2', kKindUnchanged, 16528, 8294, 0, Country::Any},
    {13077, 13197, "Duplex - Coast", 13077, 13197, 3, '2', kKindUnchanged, 16360, 12230, 0, Country::Any},
    {13200, 13260, "Aero: Off Route", 13200, 13357, 1, '2', kKindUnchanged, 17970, 11175, 0, Country::Any},
    {13261, 13357, "Aero: Route", 13200, 13357, 3, '2', kKindUnchanged, 17901, 11276, 0, Country::Any},
    {14000, 14069, "20 M Ham CW", 14000, 14069, 1, kModeCwKeepCwn, kKindUnchanged, 18068, 10100, 0, Country::Any},
    {14070, 14099, "20 M Ham Rtty", 14070, 14100, 1, '6', kKindUnchanged, 18100, 10140, 0, Country::Any},
    {14100, 14100, "20 M Ham Beacons", kUnchanged, kUnchanged, kUnchanged, kModeCwKeepCwn, kKindUnchanged, 21150, 21150, 0, Country::Any},
    {14101, 14224, "20 M Ham Phone", 14100, 14224, 1, '2', kKindUnchanged, 14236, 7150, 0, Country::Any},
    {14225, 14235, "20 M Ham SSTV", 14225, 14235, 1, '2', kKindUnchanged, 21335, 7166, 0, Country::Any},
    {14236, 14350, "20 M Ham Phone", 14236, 14350, 1, '2', kKindUnchanged, 18110, 14101, 0, Country::Any},
    {14670, 14670, "Standard Time", 100, 30000, kUnchanged, '5', kKindUnchanged, 15000, 10000, 0, Country::Any},
    {15000, 15000, "Standard Time", 100, 30000, kUnchanged, '5', kKindUnchanged, 20000, 14670, 0, Country::Any},
    {15100, 15600, "19 M Broadcast", 15100, 15600, 5, '5', kKindUnchanged, 17550, 11650, 0, Country::Any},
    {16360, 16525, "Duplex - Ships", 16360, 16546, 3, '2', kKindUnchanged, 17242, 13077, 0, Country::Any},
    {16528, 16546, "Marine Simplex", 16360, 16546, 3, '2', kKindUnchanged, 18825, 12353, 0, Country::Any},
    {17242, 17407, "Duplex - Coast", 17242, 17407, 3, '2', kKindUnchanged, 18780, 16360, 0, Country::Any},
    {17550, 17900, "16 M Broadcast", 17550, 17900, 5, '5', kKindUnchanged, 21450, 15100, 0, Country::Any},
    {17901, 17969, "Aero: Route", 17901, 18029, 3, '2', kKindUnchanged, 21940, 13261, 0, Country::Any},
    {17970, 18029, "Aero: Off Route", 17901, 18029, 1, '2', kKindUnchanged, 3023, 13200, 0, Country::Any},
    {18068, 18099, "17 M Ham CW", 18068, 18099, 1, kModeCwKeepCwn, kKindUnchanged, 21000, 14000, 0, Country::Any},
    {18100, 18109, "17 M Ham Rtty", 18100, 18109, 1, '6', kKindUnchanged, 21070, 14070, 0, Country::Any},
    {18110, 18168, "17 M Ham Phone", 18110, 18168, 1, '2', kKindUnchanged, 21151, 14236, 0, Country::Any},
    {18780, 18822, "Duplex - Ships", 18780, 18843, 3, '2', kKindUnchanged, 19755, 17242, 0, Country::Any},
    {18825, 18843, "Marine Simplex", 18780, 18843, 3, '2', kKindUnchanged, 22159, 16528, 0, Country::Any},
    {19755, 19797, "Duplex - Coast", 19755, 19797, 3, '2', kKindUnchanged, 22000, 18780, 0, Country::Any},
    {20000, 20000, "Standard Time", 100, 30000, kUnchanged, '5', kKindUnchanged, 2500, 15000, 0, Country::Any},
    {21000, 21069, "15 M Ham CW", 21000, 21069, 1, kModeCwKeepCwn, kKindUnchanged, 21100, 18068, 0, Country::Any},
    {21070, 21099, "15 M Ham Rtty", 21070, 21099, 1, '6', kKindUnchanged, 24920, 18100, 0, Country::Any},
    {21100, 21149, "15 M Ham CW", 21100, 21150, 1, '2', kKindUnchanged, 24890, 21000, 0, Country::Any},
    {21150, 21150, "15 M Ham Beacons", kUnchanged, kUnchanged, 1, kModeCwKeepCwn, kKindUnchanged, 14100, 14100, 0, Country::Any},
    {21151, 21334, "15 M Ham Phone", 21150, 21334, 1, '2', kKindUnchanged, 21346, 18110, 0, Country::Any},
    {21335, 21345, "15 M Ham SSTV", 21335, 21345, 1, '2', kKindUnchanged, 3840, 14225, 0, Country::Any},
    {21346, 21449, "15 M Ham Phone", 21346, 21450, 1, '2', kKindUnchanged, 24931, 21151, 0, Country::Any},
    {21450, 21850, "13 M Broadcast", 21450, 21850, 5, '5', kKindUnchanged, 25600, 17550, 0, Country::Any},
    {21940, 21997, "Aero: Route", 21940, 21997, 3, '2', kKindUnchanged, 2851, 17901, 0, Country::Any},
    {22000, 22156, "Duplex - Ships", 22000, 22177, 3, '2', kKindUnchanged, 22696, 19755, 0, Country::Any},
    {22159, 22177, "Marine Simplex", 22000, 22177, 3, '2', kKindUnchanged, 25100, 18825, 0, Country::Any},
    {22696, 22852, "Duplex - Coast", 22696, 22852, 3, '2', kKindUnchanged, 25070, 22000, 0, Country::Any},
    {24890, 24919, "12 M Ham CW", 24890, 24919, 1, kModeCwKeepCwn, kKindUnchanged, 28000, 21000, 0, Country::Any},
    {24920, 24930, "12 M Ham Rtty", 24920, 24930, 1, '6', kKindUnchanged, 28070, 21070, 0, Country::Any},
    {24931, 24990, "12 M Ham Phone", 24931, 24990, 1, '2', kKindUnchanged, kTenMetrePhoneTarget, 21151, 0, Country::Any},
    {25070, 25097, "Duplex - Ships", 25070, 25118, 3, '2', kKindUnchanged, 26145, 22696, 0, Country::Any},
    {25100, 25118, "Marine Simplex", 25070, 25118, 3, '2', kKindUnchanged, 4146, 22159, 0, Country::Any},
    {25600, 26095, "11 M Broadcast", 25600, 26095, 5, '5', kKindUnchanged, kMwBroadcastTarget, 21450, 0, Country::Any},
    {26145, 26172, "Duplex - Coast", 26145, 26172, 3, '2', kKindUnchanged, 4065, 25070, 0, Country::Any},
    // 80, 40 and 10 metres follow the national band plans.
    {3500, 3604, "80 M Ham CW", 3500, 3604, 1, kModeCwKeepCwn, kKindUnchanged, 3646, 1800, 0, Country::Usa},
    {3605, 3645, "80 M Ham Rtty", 3605, 3645, 1, '6', kKindUnchanged, 7080, 1830, 0, Country::Usa},
    {3646, 3749, "80 M Ham CW", 3646, 3749, 1, kModeCwKeepCwn, kKindUnchanged, 7000, 3500, 0, Country::Usa},
    {3750, 3839, "80 M Ham Phone", 3750, 3839, 1, '1', kKindUnchanged, 3850, 1840, 0, Country::Usa},
    {3840, 3849, "80 M Ham SSTV", 3840, 3849, 1, '1', kKindUnchanged, 7166, 21335, 0, Country::Usa},
    {3850, 4000, "80 M Ham Phone", 3850, 4000, 1, '1', kKindUnchanged, 7150, 3750, 0, Country::Usa},
    {7000, 7079, "40 M Ham CW", 7000, 7079, 1, kModeCwKeepCwn, kKindUnchanged, 7100, 3500, 0, Country::Usa},
    {7080, 7099, "40 M Ham Rtty", 7080, 7099, 1, '6', kKindUnchanged, 10140, 3600, 0, Country::Usa},
    {7100, 7149, "40 M Ham CW", 7100, 7150, 1, kModeCwKeepCwn, kKindUnchanged, 10100, 7000, 0, Country::Usa},
    {7150, 7150, "40 M Ham CW", 7100, 7150, 1, kModeCwKeepCwn, kKindUnchanged, 7177, 3725, 0, Country::Usa},
    {7151, 7165, "40 M Ham Phone", 7151, 7165, 1, '1', kKindUnchanged, 7177, 3725, 0, Country::Usa},
    {7166, 7176, "40 M Ham SSTV", 7166, 7176, 1, '1', kKindUnchanged, 14225, 3840, 0, Country::Usa},
    {7177, 7300, "40 M Ham Phone", 7177, 7300, 1, '1', kKindUnchanged, 14101, 7150, 0, Country::Usa},
    {28000, 28069, "10 M Ham CW", 28000, 28069, 1, kModeCwKeepCwn, kKindUnchanged, 28150, 24890, 0, Country::Usa},
    {28070, 28149, "10 M Ham Rtty", 28070, 28149, 1, '6', kKindUnchanged, 1830, 24920, 0, Country::Usa},
    {28150, 28300, "10 M Ham CW", 28150, 28300, 1, kModeCwKeepCwn, kKindUnchanged, 1800, 28000, 0, Country::Usa},
    {28301, 29300, "10 M Ham Phone", 28301, 29300, 1, '2', kKindUnchanged, 29510, 24931, 0, Country::Usa},
    {29301, 29509, "Satellite Downlink", 29301, 29509, 1, '6', kKindUnchanged, 1830, 28070, 0, Country::Usa},
    {29510, 29700, "10 M Ham Phone", 29510, 29700, 1, '4', kKindUnchanged, 1840, 28301, 0, Country::Usa},
    {3500, 3599, "80 M Ham CW", 3500, 3599, 1, kModeCwKeepCwn, kKindUnchanged, 3646, 1800, 0, Country::Can},
    {3600, 3645, "80 M Ham Rtty", 3600, 3645, 1, '6', kKindUnchanged, 7070, 1830, 0, Country::Can},
    {3646, 3724, "80 M Ham CW", 3646, 3724, 1, kModeCwKeepCwn, kKindUnchanged, 7000, 3500, 0, Country::Can},
    {3725, 3839, "80 M Ham Phone", 3725, 3839, 1, '1', kKindUnchanged, 3850, 1840, 0, Country::Can},
    {3840, 3849, "80 M Ham SSTV", 3840, 3849, 1, '1', kKindUnchanged, 7166, 21335, 0, Country::Can},
    {3850, 4000, "80 M Ham Phone", 3850, 4000, 1, '1', kKindUnchanged, 7150, 3725, 0, Country::Can},
    {7000, 7049, "40 M Ham CW", 7000, 7049, 1, kModeCwKeepCwn, kKindUnchanged, 7100, 3500, 0, Country::Can},
    {7050, 7069, "40 M Ham Mixed", 7050, 7069, kUnchanged, '1', kKindUnchanged, 7150, 3725, 0, Country::Can},
    {7070, 7099, "40 M Ham Rtty", 7070, 7099, 1, '6', kKindUnchanged, 10140, 3600, 0, Country::Can},
    {7100, 7149, "40 M Ham CW", 7100, 7149, 1, kModeCwKeepCwn, kKindUnchanged, 10100, 7000, 0, Country::Can},
    {7150, 7165, "40 M Ham Phone", 7150, 7165, 1, '1', kKindUnchanged, 7177, 3725, 0, Country::Can},
    {7166, 7166, "40 M Ham SSTV", 7166, 7176, 1, '1', kKindUnchanged, 7177, 3840, 0, Country::Can},
    {7167, 7176, "40 M Ham SSTV", 7166, 7176, 1, '1', kKindUnchanged, 14225, 3840, 0, Country::Can},
    {7177, 7300, "40 M Ham Phone", 7180, 7300, 1, '1', kKindUnchanged, 14101, 7150, 0, Country::Can},
    {28000, 28069, "10 M Ham CW", 28000, 28069, 1, kModeCwKeepCwn, kKindUnchanged, 28150, 24890, 0, Country::Can},
    {28070, 28149, "10 M Ham Rtty", 28070, 28149, 1, '6', kKindUnchanged, 1830, 24920, 0, Country::Can},
    {28150, 28200, "10 M Ham CW", 28150, 28200, 1, kModeCwKeepCwn, kKindUnchanged, 1800, 28000, 0, Country::Can},
    {28201, 29300, "10 M Ham Phone", 28201, 29300, 1, '2', kKindUnchanged, 29510, 24931, 0, Country::Can},
    {29301, 29509, "Satellite Downlink", 29301, 29509, 1, '6', kKindUnchanged, 1830, 28070, 0, Country::Can},
    {29510, 29700, "10 M Ham Phone", 29510, 29700, 1, '4', kKindUnchanged, 1840, 28201, 0, Country::Can},
};

// Where each service command goes from a frequency outside that service's bands.
constexpr ServiceRow kServiceRows[] = {
    {741, 100, 1799, 1800},  // Ham
    {741, 2001, 3499, 3500},  // Ham
    {741, 4001, 6999, 7000},  // Ham
    {741, 7301, 10099, 10100},  // Ham
    {741, 10151, 13999, 14000},  // Ham
    {741, 14351, 18067, 18068},  // Ham
    {741, 18169, 20999, 21000},  // Ham
    {741, 21450, 24889, 24890},  // Ham
    {741, 24991, 27999, 28000},  // Ham
    {741, 29701, 29999, 28000},  // Ham
    {742, 100, 529, 531},  // Broadcast
    {742, 1701, 2299, 2300},  // Broadcast
    {742, 2496, 3199, 3200},  // Broadcast
    {742, 3401, 4749, 4750},  // Broadcast
    {742, 4996, 5004, 5005},  // Broadcast
    {742, 5061, 5949, 5950},  // Broadcast
    {742, 6196, 9499, 9500},  // Broadcast
    {742, 9901, 11649, 11650},  // Broadcast
    {742, 12051, 15099, 15100},  // Broadcast
    {742, 15601, 17549, 17550},  // Broadcast
    {742, 17901, 21449, 21450},  // Broadcast
    {742, 21851, 25599, 25600},  // Broadcast
    {742, 26096, 29999, 25600},  // Broadcast
    {743, 100, 2499, 2500},  // Time Signals
    {743, 2501, 3329, 3330},  // Time Signals
    {743, 3331, 4995, 5000},  // Time Signals
    {743, 5005, 7334, 7335},  // Time Signals
    {743, 7336, 9999, 10000},  // Time Signals
    {743, 10001, 14669, 14670},  // Time Signals
    {743, 14671, 14999, 15000},  // Time Signals
    {743, 15001, 19999, 20000},  // Time Signals
    {743, 20001, 29999, 20000},  // Time Signals
    {744, 100, 2850, 2851},  // Aero
    {744, 3155, 3400, 3401},  // Aero
    {744, 3500, 4650, 4651},  // Aero
    {744, 4750, 5450, 5451},  // Aero
    {744, 5730, 6525, 6526},  // Aero
    {744, 6765, 8815, 8816},  // Aero
    {744, 9040, 10005, 10006},  // Aero
    {744, 10100, 11174, 11175},  // Aero
    {744, 11400, 13199, 13200},  // Aero
    {744, 13358, 17900, 17901},  // Aero
    {744, 18030, 21939, 21940},  // Aero
    {744, 21998, 29999, 21940},  // Aero
    {745, 100, 4064, 4065},  // Marine
    {745, 4439, 6199, 6200},  // Marine
    {745, 6523, 8194, 8195},  // Marine
    {745, 8816, 12229, 12230},  // Marine
    {745, 13198, 16359, 16360},  // Marine
    {745, 17408, 18779, 18780},  // Marine
    {745, 18900, 19679, 19680},  // Marine
    {745, 19798, 21999, 22000},  // Marine
    {745, 22853, 25069, 25070},  // Marine
    {745, 25209, 26099, 26100},  // Marine
    {745, 26173, 29999, 26100},  // Marine
};

}  // namespace

// Band-table lookups always pass Country::Any, so only the mwStep column filters rows. With MW
// step 10, 530..1700 hits the first row, which sets step 1, Up 2300 and Down 25600. With step 9,
// 530 and 1607..1700 hit the "&Tuning" rows, which set kind 'f' and 100..30000 with no moves, and
// 531..1606 hits the 531-1606 row. A gap such as 4500 kHz has no row, so bandEntry gives the
// Wideband entry and bandTargets gives no moves. By contrast, 4997 hits the "Wideband" row, which
// writes the same fields but still moves Up to 5950 and Down to 3200.
std::span<const TableRow> bandTableRows() { return kBandRows; }
// Lookups pass the country from hamCountry, so the Usa and Can groups are read only for "USA" or
// "CAN". The Any rows leave 3500-4000, 7000-7300 and 28000-29700 uncovered, so country rows never
// compete with them. At 3725 kHz the USA rows give "80 M Ham CW", with mode '3' ('7' for a CWN
// record), Up 7000 and Down 3500. The CAN rows give "80 M Ham Phone", with mode '1', Up 3850 and
// Down 1840. Medium-wave rows here set step 10 or 9 and mode '5'. The 1840-2000 row's Down marker
// resolves to 28301 for USA, to 28201 for CAN, and to no move otherwise.
std::span<const TableRow> subBandTableRows() { return kSubBandRows; }
// serviceTarget takes the first row with the given command whose range holds the frequency. Each
// command's ranges lie between that service's own bands up to 29999, so inside a band nothing
// matches and the result is nullopt; 741 at 7150 is one such case. A gap below a higher band
// points to the next band up: 741 at 5000 gives 7000, and 744 at 9500 gives 10006. Each command's
// last range points back down instead, so 741 at 29800 gives 28000 and 743 at 25000 gives 20000.
// The targets here are plain kHz values, with no markers.
std::span<const ServiceRow> serviceStartRows() { return kServiceRows; }

}  // namespace ravtune::bands
