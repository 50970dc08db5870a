#include "calculators/tracks_calc.h"

#include "core/angles.h"
#include "core/geodesy.h"
#include "core/numtext.h"

namespace tirvolo {

PointInputs TracksOriginInputs() {
    return MakePointInputs(0, true, "Origin latitude", "Origin longitude", "from");
}

PointInputs TracksDestinationInputs() {
    return MakePointInputs(6, true, "Destination latitude", "Destination longitude", "to");
}

std::string TracksTrackFrameCaption(int mvYear) {
    return "Track (magvar " + std::to_string(mvYear) + ")";
}

double TracksDistanceInUnit(double distNM, int unit) {
    switch (unit) {
        case 1: return distNM * 1.852;
        case 2: return distNM * 1852;
        case 3: return distNM * 1852 / 0.3048;
        default: return distNM;
    }
}

bool TracksUnitAvailable(const TracksDistances& d, int unit) {
    if (unit < 2) return true;
    for (double nm : {d.gc, d.rl, d.sph}) {
        if (nm == UNDEFINED_VALUE) continue;
        if (!(TracksDistanceInUnit(nm, unit) < 99999.5)) return false;
    }
    return true;
}

namespace {

std::string DistanceText(double nm, int unit, const std::string& decSep) {
    if (nm == UNDEFINED_VALUE) return "ND";
    const double value = TracksDistanceInUnit(nm, unit);
    if (!(value > 0)) return "0";  // identical points: no logarithm of zero
    return FormatDistance(value, 4, 3, decSep);
}

std::string TrackText(double track, const std::string& decSep) {
    if (track == UNDEFINED_VALUE) return "ND";
    return FormatMask(track, "000.0", decSep);
}

}  // namespace

std::array<std::string, 3> TracksDistanceTexts(const TracksDistances& d, int unit,
                                               const std::string& decSep) {
    return {DistanceText(d.gc, unit, decSep), DistanceText(d.rl, unit, decSep),
            DistanceText(d.sph, unit, decSep)};
}

TracksOutput CalculateTracks(const TracksInput& in) {
    TracksOutput out;
    const PointInputs from = TracksOriginInputs(), to = TracksDestinationInputs();
    if (!CoordinateTextsAcceptable(from.lat, in.lat1, in.decSep) ||
        !CoordinateTextsAcceptable(from.lon, in.lon1, in.decSep) ||
        !CoordinateTextsAcceptable(to.lat, in.lat2, in.decSep) ||
        !CoordinateTextsAcceptable(to.lon, in.lon2, in.decSep))
        return out;
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
    if (!DegreesFromTexts(in.lat1, in.decSep, lat1) || !DegreesFromTexts(in.lon1, in.decSep, lon1) ||
        !DegreesFromTexts(in.lat2, in.decSep, lat2) || !DegreesFromTexts(in.lon2, in.decSep, lon2))
        return out;

    double mv1 = 0, mv2 = 0;
    if (in.magnetic) {
        const CalendarDate date{in.mvYear, 1, 1};
        mv1 = AutomaticMagVar(lat1, lon1, date, in.mvModel);
        mv2 = AutomaticMagVar(lat2, lon2, date, in.mvModel);
    }

    double gc[3], rl[2], sph[3];  // initial, final, distance / track, distance
    GetGCTrackDist(lat1, lat2, lon1, lon2, gc[2], gc[0], gc[1]);
    GetRLTrackDist(lat1, lat2, lon1, lon2, rl[1], rl[0]);
    GetSpheroidTrackDist(lat1, lat2, lon1, lon2, sph[2], sph[0], sph[1]);
    double tracks[3][2] = {{gc[0], gc[1]}, {rl[0], rl[0]}, {sph[0], sph[1]}};
    if (in.magnetic) {
        for (auto& row : tracks) {
            if (row[0] == UNDEFINED_VALUE || row[1] == UNDEFINED_VALUE) continue;
            row[0] = Norm360(row[0] - mv1);
            row[1] = Norm360(row[1] - mv2);
        }
    }
    out.distances = {gc[2], rl[1], sph[2]};
    const std::array<std::string, 3> dist = TracksDistanceTexts(out.distances, in.unit, in.decSep);
    for (int row = 0; row < 3; ++row) {
        out.dataR[3 * row] = TrackText(tracks[row][0], in.decSep);
        out.dataR[3 * row + 1] = TrackText(tracks[row][1], in.decSep);
        out.dataR[3 * row + 2] = dist[row];
    }
    for (int unit = 0; unit < kTracksUnitCount; ++unit)
        out.unitAvailable[unit] = TracksUnitAvailable(out.distances, unit);
    pictures::RoutePicture picture;
    picture.from = {lat1, lon1};
    picture.to = {lat2, lon2};
    if (gc[0] != UNDEFINED_VALUE && gc[2] > 0)
        picture.paths.push_back({pictures::RoutePath::kGreatCircle, gc[0], gc[2], "Great circle"});
    if (rl[0] != UNDEFINED_VALUE && rl[1] > 0)
        picture.paths.push_back({pictures::RoutePath::kRhumbLine, rl[0], rl[1], "Rhumb line"});
    out.picture = picture;
    out.calculated = true;
    return out;
}

}  // namespace tirvolo
