// The sound files of the game and what each is made from.
#include "sound/SoundTable.h"

#include "sound/Effects.h"
#include "sound/Tunes.h"

namespace assetgen::sound {
namespace {
// Lists every sound file by name with the function that makes it, its level and, for some, a
// trailing flag. The recipes need one common signature that takes an error string, which the tune
// functions already have, so they are listed directly. Effects take no arguments and report no
// error, so these two templates wrap them, one for Mono results and one for Audio. The wrapped
// function is a template argument, so each use yields a plain function and a wrong return type
// fails to compile.
template <Mono (*make)()> Audio mono(std::string&)
{
    // The empty right channel marks the sound as mono, so the encoders write one channel.
    return Audio { make(), {} };
}
template <Audio (*make)()> Audio stereo(std::string&)
{
    return make();
}
} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<SoundRecipe>& soundRecipes()
{
    using namespace effects;
    using namespace tunes;
    // The trailing `true` does not make a tune loop by itself: dingLoop also sets `song.loop`, and
    // the two have to agree.
    static const std::vector<SoundRecipe> recipes = {
        { "applause.mp3", mono<applause>, 0.8f },
        { "arrow.mp3", mono<arrow>, 0.85f },
        { "balloon_explosion.mp3", mono<balloonExplosion>, 0.8f },
        { "big_explosion.mp3", mono<bigExplosion>, 0.8f },
        { "block_fall.mp3", mono<blockFall>, 0.9f },
        { "button_tick.mp3", mono<buttonTick>, 0.6f },
        { "clear_stamping.mp3", mono<clearStamping>, 0.85f },
        { "cracking_floor.mp3", mono<crackingFloor>, 0.85f },
        { "crystal_moving.mp3", stereo<crystalMoving>, 0.8f },
        { "die_exclamation.mp3", mono<dieExclamation>, 0.65f },
        { "ding_ding.mp3", dingDing, 0.8f },
        { "ding_loop.mp3", dingLoop, 0.6f, true },
        { "drone_propeller.ogg", mono<dronePropeller>, 0.6f, true },
        { "drop_object.mp3", mono<dropObject>, 0.8f },
        { "emit_spray.mp3", mono<emitSpray>, 0.65f },
        { "fire_laser.mp3", stereo<fireLaser>, 0.85f },
        { "firework.mp3", mono<firework>, 0.6f },
        { "flame.ogg", mono<flame>, 0.6f, true },
        { "footstep.mp3", mono<footstep>, 0.55f, true },
        { "footstep_fast.ogg", mono<footstepFast>, 0.55f, true },
        { "fox_drop.mp3", mono<foxDrop>, 0.85f },
        { "fx_shining.mp3", stereo<fxShining>, 0.8f },
        { "game_logo.mp3", gameLogo, 0.85f },
        { "gamestage_bg.mp3", gamestageBg, 0.8f, true },
        { "gate_updown.mp3", mono<gateUpDown>, 0.85f },
        { "get_item.mp3", getItem, 0.8f },
        { "ghost_fly.mp3", stereo<ghostFly>, 0.75f },
        { "item_fanfare.mp3", itemFanfare, 0.85f },
        { "jackhammer.mp3", mono<jackhammer>, 0.8f },
        { "journey-success.mp3", journeySuccess, 0.85f },
        { "mapscene_bg.mp3", mapsceneBg, 0.8f, true },
        { "pumping.mp3", mono<pumping>, 0.75f },
        { "scream.mp3", mono<scream>, 0.6f },
        { "small_explosion.mp3", mono<smallExplosion>, 0.78f },
        { "stage_clear_fanfare.mp3", stageClearFanfare, 0.9f },
        { "super_mattress.mp3", mono<superMattress>, 0.85f },
        { "switch_floor.mp3", mono<switchFloor>, 0.8f },
        { "switch_onoff.mp3", mono<switchOnOff>, 0.75f },
        { "tada_clear.mp3", tadaClear, 0.9f },
        { "teleport1.mp3", stereo<teleportIn>, 0.8f },
        { "teleport2.mp3", stereo<teleportOut>, 0.8f },
        { "trophy_bell.mp3", stereo<trophyBell>, 0.85f },
    };
    return recipes;
}

} // namespace assetgen::sound
