// The count of the ion balance's rounds.
#include "engine/ion_balance_rounds.h"

#include "engine/start_values.h"

int IonBalanceRounds = 8;
const StartValues kStartValues(RecordGroup::Engine, IonBalanceRounds);
