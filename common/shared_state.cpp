// Definitions of the small shared states of common/.
#include <cmath>

#include "common/colour_roles.h"
#include "common/message.h"
#include "common/real.h"
#include "common/real_maths.h"

SharedConstants Constants{};
PendingState Pending{};
ColourRoleState ColourRoles{1, 1, 1, 1, 1};

// TinyReal is about 10^-1086, since e^2500 is near 10^1086: far outside double's range, so this
// needs a wider Real.
void SharedConstantsStartUp() {
    const Real pi = std::acos(-1.0L);
    Constants.HalfPi = pi / 2.0L;
    Constants.TwoPi = pi * 2.0L;
    Constants.TinyReal = 1.0L / RealExp(2500.0L);
}

// Same values as the static initializer above, so a repeated call undoes later changes; keep both
// lists equal.
void ColourRolesStartUp() {
    ColourRoles = ColourRoleState{1, 1, 1, 1, 1};
}
