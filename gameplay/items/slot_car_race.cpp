// The race's state: its reset, the countdown to the start, the hero climbing
// into his car, and the race's row of the spline-item table.
#include "framework/core/frame_timing.h"
#include "framework/objects.h"
#include "framework/objects/collision.h"
#include "framework/objects/skeleton.h"
#include "framework/objects/sound_effects.h"
#include "frontend/overlay/help_messages.h"
#include "gameplay/items/slot_car.h"
#include "gameplay/player/player.h"
#include "world/splines.h"

// Carries one slot-car race from the trigger to the start signal. Landing on a car puts the shared
// record into the countdown, and the per-frame update then counts it down from 3 and switches it
// to racing at zero. The update does nothing in the other states, so the trigger must have run
// first.
SlotCarRace gSlotCarRace;

namespace {

constexpr uint16_t kSlotCarSplineItem = 40;

}  // namespace

void ResetSlotCarRace() { gSlotCarRace.state = SLOT_CAR_RACE_IDLE; }

void UpdateSlotCarCountdown() {
    SlotCarRace& race = gSlotCarRace;
    if (race.state != SLOT_CAR_RACE_COUNTDOWN) return;
    const float before = race.countdown;
    race.countdown -= gSecondsPerFrame;
    // True on the one frame whose step passes the mark: 2.01 to 1.99 crosses 2, and the next frame
    // starts below it. A long frame can cross several marks at once.
    const auto crossed = [&](float mark) { return before > mark && race.countdown <= mark; };
    if (crossed(2)) {
        StopHelpMessageVoice();
        PlayEffect(EFFECT_CHIPREADY);
    }
    if (crossed(1)) PlayEffect(EFFECT_CHIPSET);
    if (crossed(0)) {
        race.state = SLOT_CAR_RACE_RACING;
        race.laps[0] = race.laps[1] = 0;
        PlayEffect(EFFECT_CHIPGO);
    }
}

bool DoSlotCarTrigger(ObjNode* car, ObjNode* mover, uint16_t sides) {
    PlayerStatus& p = gPlayerStatus;
    if (!(sides & SIDE_BITS_BOTTOM) || mover != p.objNode || !mover->Skeleton) return true;
    SlotCarRace& race = gSlotCarRace;
    car->CType &= ~CTYPE_BLOCKSHADOW;
    p.slotCarObj = car;
    race.playerWon = race.aiFinishedFirst = race.raceWon = 0;
    SetSkeletonAnim(mover->Skeleton, PLAYER_ANIM_SLOT_CAR);
    race.countdown = 3;
    race.state = SLOT_CAR_RACE_COUNTDOWN;
    return false;
}

void RegisterSlotCarItems() { gSplineItemPrimeRoutines[kSlotCarSplineItem] = PrimeSlotCar; }
