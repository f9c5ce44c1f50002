#pragma once

// The layouts name the Windows fonts they were drawn with; where those are not installed,
// Qt substitutes these metric-compatible or look-alike families, in this order.
void addWindowsFontFallbacks();
