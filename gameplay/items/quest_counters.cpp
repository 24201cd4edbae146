/*
 * Defines the one shared set of counters, zeroed at program start.
 */
#include "gameplay/items/quest_counters.h"

QuestCounters gQuestCounters;
