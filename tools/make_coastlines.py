#!/usr/bin/env python3
"""Converts Natural Earth's 1:110m land polygons, as TopoJSON (land-110m.json
of the npm package world-atlas), into data/land-110m.txt: one land ring per
line, "lon lat lon lat ..." in whole tenths of a degree, east and north
positive, the first point not repeated at the end. Longitudes run on without
a jump where a ring crosses the antimeridian (so some lie beyond 180 or
-180); a ring round a pole is closed along that pole's edge of the map.

Usage: python3 tools/make_coastlines.py land-110m.json data/land-110m.txt

Python 3 standard library only. The data are in the public domain.
"""
import json
import os
import sys


def decode_arcs(topology):
    sx, sy = topology["transform"]["scale"]
    tx, ty = topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)
    return arcs


def ring_points(ring, arcs):
    points = []
    for index in ring:
        arc = arcs[index] if index >= 0 else list(reversed(arcs[~index]))
        # Consecutive arcs share their end point.
        points.extend(arc if not points else arc[1:])
    return points


def unwrapped(points):
    """Longitudes made continuous: a ring that crosses the antimeridian runs
    past 180 (or -180) instead of jumping, and a ring round a pole
    (Antarctica) is closed along the map's edge at that pole."""
    out = []
    shift = 0.0
    for lon, lat in points:
        if out:
            prev = out[-1][0]
            while lon + shift - prev > 180:
                shift -= 360
            while lon + shift - prev < -180:
                shift += 360
        out.append((lon + shift, lat))
    if len(out) > 1 and abs(out[-1][0] - out[0][0]) > 180:
        pole = -90.0 if sum(lat for _, lat in out) < 0 else 90.0
        out.append((out[-1][0], pole))
        out.append((out[0][0], pole))
    return out


def tenths(points):
    out = []
    for lon, lat in points:
        p = (round(lon * 10), round(lat * 10))
        if not out or out[-1] != p:
            out.append(p)
    if len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return out


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        topology = json.load(f)
    arcs = decode_arcs(topology)
    lines = []
    for geometry in topology["objects"]["land"]["geometries"]:
        polygons = geometry["arcs"] if geometry["type"] == "MultiPolygon" else [geometry["arcs"]]
        for polygon in polygons:
            for ring in polygon:
                points = tenths(unwrapped(ring_points(ring, arcs)))
                if len(points) >= 3:
                    lines.append(" ".join(f"{x} {y}" for x, y in points))
    tmp = argv[2] + ".tmp"
    with open(tmp, "w", encoding="ascii", newline="\n") as f:
        f.write("# Natural Earth 1:110m land (public domain), from world-atlas land-110m.json:\n")
        f.write("# one ring per line, lon lat pairs in tenths of a degree, longitudes without jumps.\n")
        for line in lines:
            f.write(line + "\n")
    os.replace(tmp, argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
