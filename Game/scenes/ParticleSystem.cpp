/*
 * Emits, moves and retires point particles, then draws the survivors through a caller's object
 * drawer or as tinted squares. Only Update advances anything: it counts down the period, may emit,
 * then moves the particles, a new one included. Both draws leave the particles unchanged and rely
 * on the travel sum t for visibility and fading.
 */
#include "scenes/ParticleSystem.h"

#include "core/Color.h"
#include "graphics/Graphics.h"
#include "scenes/ScnObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Fenwix
{

namespace
{

const float PI = 3.14159265358979f;
// Speed of particles from an emitter without a base velocity, pixels per second.
const float RANDOM_SPEED = 50;

} // namespace

CParticleSystem::CParticleSystem(float x, float y, float dx, float dy, float gravity, float maxdist, float pps,
								 bool sizeout, float max_size)
	: fGravity(gravity),
	  fPPS(pps),
	  fDefPPS(pps),
	  fX(x),
	  fY(y),
	  fDX(dx),
	  fDY(dy),
	  fMaxDist(maxdist * maxdist),
	  fMaxSize(max_size),
	  bSizeOut(sizeout)
{
}

void CParticleSystem::Update(float fDT)
{
	if (fPPS > 0)
	{
		fPPS -= fDT;
		if (fPPS <= 0)
		{
			// The overshoot is dropped, so a call emits at most one particle: with 0.1 left and a
			// step of 0.3, the next wait is still the full period.
			fPPS = fDefPPS;
			Emit();
		}
	}
	for (Particle_t& p : mParticles)
	{
		float aStepX = p.dx * fDT;
		float aStepY = p.dy * fDT;
		p.x += aStepX;
		p.y += aStepY;
		// Squares are summed per step, so the total depends on step length: at 50 px/s one step of
		// 0.1 s adds 25, two of 0.05 s add 12.5.
		p.t += aStepX * aStepX + aStepY * aStepY;
		p.dy += fGravity * fDT;
	}
	// With a limit of 0 even a new particle goes at once, since t is never below 0.
	mParticles.erase(std::remove_if(mParticles.begin(), mParticles.end(),
									[this](const Particle_t& p) { return p.t >= fMaxDist; }),
					 mParticles.end());
}

// The horizontal jitter scales with the sum of both base components, so a particle rising straight
// up still drifts sideways.
void CParticleSystem::Emit()
{
	Particle_t p{fX, fY, 0, 0, 0};
	if (fDX != 0 || fDY != 0)
	{
		int r1 = rand() % 255;
		int r2 = rand() % 255;
		// The bracket runs from -0.5 to just under 0.5. A base of (0, -40) gives dx between about
		// -10 and 10, and dy between about -60 and -20.
		p.dx = fDX + 0.5f * (fDX + fDY) * (r1 / 255.0f - 0.5f);
		p.dy = fDY + 0.5f * 2 * fDY * (r2 / 255.0f - 0.5f);
	}
	else
	{
		float a = (rand() % 255) * 2 * PI / 255;
		p.dx = RANDOM_SPEED * std::sin(a);
		p.dy = RANDOM_SPEED * std::cos(a);
	}
	mParticles.insert(mParticles.begin(), p);
}

bool CParticleSystem::IsLive(const Particle_t& theParticle) const
{
	// The test for a positive limit also keeps Opacity, called only for live particles, from
	// dividing by zero.
	return fMaxDist > 0 && theParticle.t <= fMaxDist;
}

float CParticleSystem::Opacity(const Particle_t& theParticle) const
{
	return 255 - 255 * theParticle.t / fMaxDist;
}

void CParticleSystem::Draw(ScnObject* obj, int theSectorWidth, const ObjectDrawer& theDrawObject)
{
	for (const Particle_t& p : mParticles)
	{
		if (!IsLive(p))
			continue;
		obj->x = p.x;
		obj->y = p.y;
		// Scale is in percent and starts at 30. With fMaxSize equal to the sector width it reaches
		// 65 at half the travel and 100 at the end.
		if (bSizeOut)
		{
			// An empty sector has no size to grow from; the object keeps its scale.
			if (theSectorWidth != 0)
				obj->scale = (0.3f + 0.7f * p.t * fMaxSize / theSectorWidth / fMaxDist) * 100;
			obj->mAlpha = Opacity(p);
		}
		theDrawObject(obj);
	}
}

void CParticleSystem::Draw(Graphics* g, Image* img)
{
	if (img == nullptr)
		return;
	g->SetColorizeImages(true);
	for (const Particle_t& p : mParticles)
	{
		if (!IsLive(p))
			continue;
		g->SetColor(Color(mR, mG, mB, (int)(mA * Opacity(p) / 255)));
		g->DrawImage(img, (int)(p.x - fMaxSize / 2), (int)(p.y - fMaxSize / 2), (int)fMaxSize, (int)fMaxSize);
	}
	g->SetColorizeImages(false);
}

} // namespace Fenwix
