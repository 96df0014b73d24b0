// Great-circle helpers on a spherical body. Points are given as latitude, longitude (radians)
// and radius (metres from the body's centre), in that order; the host's position queries return
// longitude first, so callers reorder. (No parameter is called rad1 or rad2: the official SDK
// includes <windows.h>, which defines both as macros.)
#pragma once

// Initial heading from point 1 to point 2, clockwise from north (0 north, pi/2 east), in
// [0, 6.28318530717958). The radii are not used.
double GetHeading(double lat1, double lng1, double radius1, double lat2, double lng2,
                  double radius2);

// Distance along the surface (haversine) on a sphere of the mean of the two radii, metres.
double GetSurfaceDistance(double lat1, double lng1, double radius1, double lat2, double lng2,
                          double radius2);

// The first point of GetSurfaceDistance with the cosine of its latitude worked out once, for a
// loop over many second points; the computation is the same as that of the six-argument form.
struct SurfacePoint {
    SurfacePoint(double lat, double lng, double rad);
    double lat;
    double lng;
    double rad;
    double cosLat;
};
double GetSurfaceDistance(const SurfacePoint& from, double lat2, double lng2, double radius2);
// The same with both points' cosines worked out beforehand (a point used by many callers in one
// step); the same computation, so the same distance to the last bit.
double GetSurfaceDistance(const SurfacePoint& from, const SurfacePoint& to);
