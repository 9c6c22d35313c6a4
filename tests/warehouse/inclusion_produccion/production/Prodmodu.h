#pragma once
// The production data module of the example tree.
