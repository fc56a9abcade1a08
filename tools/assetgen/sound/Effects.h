// The sound effects, each a recipe that renders one file's samples (stereo where a room is added).
#pragma once

#include "sound/Dsp.h"

namespace assetgen::sound::effects {

// Blasts, knocks and thumps.
Mono bigExplosion();
Mono smallExplosion();
Mono balloonExplosion();
Mono blockFall();
Mono foxDrop();
Mono dropObject();
Mono clearStamping();
Mono crackingFloor();
Mono buttonTick();
Mono switchOnOff();

// Loops (seamless).
Mono footstep();
Mono footstepFast();
Mono dronePropeller();
Mono flame();

// Machines, air and motion.
Mono jackhammer();
Mono pumping();
Mono emitSpray();
Mono arrow();
Mono gateUpDown();
Mono switchFloor();
Mono firework();
Mono superMattress();
Audio fireLaser();
Audio ghostFly();
Audio teleportIn();
Audio teleportOut();

// Voices and crowds.
Mono applause();
Mono scream();
Mono dieExclamation();

// Bells, chimes and shimmer.
Audio trophyBell();
Audio fxShining();
Audio crystalMoving();

} // namespace assetgen::sound::effects
