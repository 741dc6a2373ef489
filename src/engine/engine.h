#pragma once
// The payroll engine: pure calculations from a worker's inputs to the payroll line.
#include "engine/allowance.h"
#include "engine/deductions.h"
#include "engine/earnings.h"
#include "engine/income_tax.h"
#include "engine/insurance.h"
#include "engine/monthly_line.h"
#include "engine/net_to_gross.h"
#include "engine/overtime.h"
#include "engine/rate_set.h"
#include "engine/stamp_tax.h"
#include "engine/warnings.h"
