#ifndef GAME_SCENES_PARTICLESYSTEM_H
#define GAME_SCENES_PARTICLESYSTEM_H

// A point emitter: one particle per emission period, leaving with the base velocity (jittered) or,
// without one, in a random direction; particles fall under a vertical acceleration and die once
// their travel, the sum of the squared lengths of their steps, reaches a limit. Scenes draw the
// particles as poses of one of their objects (smoke, steam), the side panel as faded squares of a
// picture (fireworks).

#include <functional>
#include <vector>

namespace Fenwix
{

class Graphics;
class Image;
class ScnObject;

struct Particle_t
{
	float x;
	float y;
	// Pixels per second.
	float dx;
	float dy;
	// Travel so far: the sum of the squared lengths of all steps, square pixels.
	float t;
};

class CParticleSystem
{
public:
	// Draws the template object in the pose just given to it; the scene supplies it, since only the
	// scene knows its atlas, sector table and shake offset.
	using ObjectDrawer = std::function<void(ScnObject* theObject)>;

	// Added to every particle's dy per second; negative values make particles rise.
	float fGravity;
	// Seconds left to the next emission; emission runs only while it is above 0.
	float fPPS;
	// The period fPPS restarts with after each emission; 0 stops emission after the next particle.
	float fDefPPS;
	float fX;
	float fY;
	// Base velocity of new particles; both 0 sends them in a random direction at 50 px/s.
	float fDX;
	float fDY;
	// The travel limit: the square of the constructor's distance.
	float fMaxDist;
	// Colour and opacity of the picture draw.
	int mR = 255;
	int mG = 255;
	int mB = 255;
	int mA = 255;
	// Side of the picture squares; for the size-out draw, the size reached at the end of the travel.
	float fMaxSize;
	// The template-object draw grows and fades the particles with their travel.
	bool bSizeOut;
	// Newest first.
	std::vector<Particle_t> mParticles;

public:
	CParticleSystem(float x, float y, float dx, float dy, float gravity, float maxdist, float pps, bool sizeout,
					float max_size);

	// One step of fDT seconds: emission, motion, retirement.
	void Update(float fDT);
	// Moves obj to each live particle, newest first, and has theDrawObject draw it there; with
	// bSizeOut also scales it against theSectorWidth (its atlas sector's width) and fades it. The
	// object keeps the pose of the last particle drawn.
	void Draw(ScnObject* obj, int theSectorWidth, const ObjectDrawer& theDrawObject);
	// Each live particle as a square of img, fading with its travel.
	void Draw(Graphics* g, Image* img);

private:
	void Emit();
	// Whether a particle is drawn: its travel has not passed the limit, and there is a limit.
	bool IsLive(const Particle_t& theParticle) const;
	// 255 at the emitter, 0 at the end of the travel.
	float Opacity(const Particle_t& theParticle) const;
};

} // namespace Fenwix

#endif
