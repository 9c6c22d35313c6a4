#pragma once
// A kernel header that routines below it may not include.
