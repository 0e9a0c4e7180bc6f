#include "platform/phys/bullet/SixAxisConstraint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

namespace qz::platform::phys::bullet {

namespace {

constexpr btScalar INF = SIMD_INFINITY;

/// Where one row goes and what it says.
struct RowWriter
{
    btTypedConstraint::btConstraintInfo2* info;
    int count = 0;
    btVector3 rA;
    btVector3 rB;

    void row(bool linear, const btVector3& n, btScalar error, btScalar lower, btScalar upper, btScalar cfm = 0)
    {
        if (info != nullptr) {
            const int at = count * info->rowskip;
            if (linear) {
                n.serialize(*reinterpret_cast<btVector3Data*>(&info->m_J1linearAxis[at]));
                rA.cross(n).serialize(*reinterpret_cast<btVector3Data*>(&info->m_J1angularAxis[at]));
                (-n).serialize(*reinterpret_cast<btVector3Data*>(&info->m_J2linearAxis[at]));
                (-rB.cross(n)).serialize(*reinterpret_cast<btVector3Data*>(&info->m_J2angularAxis[at]));
            } else {
                n.serialize(*reinterpret_cast<btVector3Data*>(&info->m_J1angularAxis[at]));
                (-n).serialize(*reinterpret_cast<btVector3Data*>(&info->m_J2angularAxis[at]));
            }
            info->m_constraintError[at] = error;
            info->m_lowerLimit[at] = lower;
            info->m_upperLimit[at] = upper;
            if (cfm > 0) {
                info->cfm[at] = cfm;
            }
        }
        ++count;
    }
};

constexpr int SOLVER_ITERATIONS = 30;

btScalar wrapAngle(btScalar angle)
{
    return std::remainder(angle, SIMD_2_PI);
}

} // namespace

SixAxisConstraint::SixAxisConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                     const btTransform& frameB)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, a, b), frameA_(frameA), frameB_(frameB)
{
    setBreakingImpulseThreshold(INF);
    // A joint's rows are coupled through its lever arms; the world's few iterations leave a
    // locked joint sagging by millimetres.
    setOverrideNumSolverIterations(SOLVER_ITERATIONS);
    setJointFeedback(&feedback_);
    enableFeedback(true);
}

void SixAxisConstraint::takeSettings(const SixAxisConstraint& other)
{
    motion_ = other.motion_;
    linear_ = other.linear_;
    twist_ = other.twist_;
    swing_ = other.swing_;
    drives_ = other.drives_;
    linearVelocity_ = other.linearVelocity_;
    angularVelocity_ = other.angularVelocity_;
}

void SixAxisConstraint::clearFeedback()
{
    feedback_.m_appliedForceBodyA.setZero();
    feedback_.m_appliedTorqueBodyA.setZero();
    feedback_.m_appliedForceBodyB.setZero();
    feedback_.m_appliedTorqueBodyB.setZero();
}

btVector3 SixAxisConstraint::appliedTorque() const
{
    const btVector3 anchor = (m_rbA.getCenterOfMassTransform() * frameA_).getOrigin();
    const btVector3 r = anchor - m_rbA.getCenterOfMassPosition();
    return feedback_.m_appliedTorqueBodyA - r.cross(feedback_.m_appliedForceBodyA);
}

void SixAxisConstraint::decompose(const btQuaternion& relative, btScalar& twist, btVector3& swing)
{
    btQuaternion q = relative.getW() < 0 ? -relative : relative;
    const btScalar twistNorm = std::sqrt(q.getX() * q.getX() + q.getW() * q.getW());
    if (twistNorm < btScalar(1e-9)) {
        // Swung half a turn: the twist cannot be told apart; call it none.
        twist = 0;
        swing = btVector3(0, q.getY(), q.getZ()).normalized() * SIMD_PI;
        return;
    }
    const btQuaternion twistPart(q.getX() / twistNorm, 0, 0, q.getW() / twistNorm);
    twist = wrapAngle(2 * std::atan2(twistPart.getX(), twistPart.getW()));
    btQuaternion swingPart = q * twistPart.inverse();
    if (swingPart.getW() < 0) {
        swingPart = -swingPart;
    }
    const btVector3 v(swingPart.getX(), swingPart.getY(), swingPart.getZ());
    const btScalar s = v.length();
    swing = s > btScalar(1e-9) ? v * (2 * std::atan2(s, swingPart.getW()) / s) : btVector3(0, 0, 0);
}

namespace {

/// Writes every row of the joint's present state (or only counts them).
struct Rows
{
    RowWriter& out;
    btScalar fps;
    btScalar k;

    /// A one-sided limit at value past bound (sign +1: an upper bound, -1: a lower one), made
    /// once the value is within the contact distance, letting it close the gap but not cross.
    void limit(bool linear, const btVector3& axis, btScalar value, btScalar bound, btScalar sign,
               btScalar contactDistance, btScalar stiffness, btScalar damping)
    {
        const btScalar past = (value - bound) * sign;
        if (past <= -std::max<btScalar>(contactDistance, 0)) {
            return;
        }
        const btScalar lower = sign > 0 ? 0 : -INF;
        const btScalar upper = sign > 0 ? INF : 0;
        if (past > 0 && stiffness > 0) {
            // A soft limit: a spring and damper pushing back while it is passed.
            const btScalar dt = 1 / fps;
            const btScalar spring = stiffness * dt + std::max<btScalar>(damping, 0);
            out.row(linear, axis, stiffness * (value - bound) / spring, lower, upper, 1 / (dt * spring));
            return;
        }
        out.row(linear, axis, (value - bound) * (past > 0 ? k : fps), lower, upper);
    }

    /// Both sides of a range [lower, upper]: the nearer one.
    void range(bool linear, const btVector3& axis, btScalar value, btScalar lower, btScalar upper,
               btScalar contactDistance, btScalar stiffness, btScalar damping)
    {
        if (value > (lower + upper) / 2) {
            limit(linear, axis, value, upper, 1, contactDistance, stiffness, damping);
        } else {
            limit(linear, axis, value, lower, -1, contactDistance, stiffness, damping);
        }
    }

    /// A drive of value towards zero at the target velocity, bounded by its force limit.
    void drive(bool linear, const btVector3& axis, btScalar value, btScalar velocity, const Drive& d, bool asForces)
    {
        const btScalar stiffness = std::max<btScalar>(d.stiffness, 0);
        const btScalar damping = std::max<btScalar>(d.damping, 0);
        if (stiffness <= 0 && damping <= 0) {
            return;
        }
        const btScalar dt = 1 / fps;
        const btScalar spring = stiffness * dt + damping;
        // The rows ask J·v, which falls as the value grows: the target rate with its sign turned.
        const btScalar rate = (damping * velocity - stiffness * value) / spring;
        const btScalar bound = std::max<btScalar>(d.forceLimit, 0) * (asForces ? dt : 1);
        out.row(linear, axis, -rate, -bound, bound, 1 / (dt * spring));
    }
};

} // namespace

int SixAxisConstraint::emit(btConstraintInfo2* info, btScalar fps, btScalar erp) const
{
    const btTransform a = m_rbA.getCenterOfMassTransform() * frameA_;
    const btTransform b = m_rbB.getCenterOfMassTransform() * frameB_;
    const btVector3 separation = b.getOrigin() - a.getOrigin();
    btScalar twist = 0;
    btVector3 swing;
    decompose(a.getRotation().inverse() * b.getRotation(), twist, swing);
    const btMatrix3x3& basis = a.getBasis();
    const btVector3 axes[3] = {basis.getColumn(0), basis.getColumn(1), basis.getColumn(2)};

    RowWriter out{info, 0, btVector3(0, 0, 0), btVector3(0, 0, 0)};
    out.rA = a.getOrigin() - m_rbA.getCenterOfMassPosition();
    out.rB = b.getOrigin() - m_rbB.getCenterOfMassPosition();
    Rows rows{out, fps, fps * erp};
    auto is = [this](JointAxis axis, Motion m) { return motion_[std::size_t(axis)] == m; };

    // Linear axes: locked ones each hold their offset at zero; limited ones share one radial row.
    btVector3 limited(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        const btScalar offset = separation.dot(axes[i]);
        if (is(JointAxis(i), Motion::Locked)) {
            out.row(true, axes[i], rows.k * offset, -INF, INF);
        } else if (is(JointAxis(i), Motion::Limited)) {
            limited += axes[i] * offset;
        }
    }
    const btScalar radius = limited.length();
    if (radius > btScalar(1e-6)) {
        rows.limit(true, limited / radius, radius, std::max<btScalar>(linear_.extent, 0), 1, linear_.contactDistance,
                   linear_.stiffness, linear_.damping);
    }

    // Twist about x.
    if (is(JointAxis::Twist, Motion::Locked)) {
        out.row(false, axes[0], rows.k * twist, -INF, INF);
    } else if (is(JointAxis::Twist, Motion::Limited)) {
        rows.range(false, axes[0], twist, twist_.lower, twist_.upper, twist_.contactDistance, twist_.stiffness,
                   twist_.damping);
    }

    // Swings about y and z: locked ones hold at zero; two limited ones share the elliptical
    // cone's row, one alone keeps within ± its angle.
    const bool limitedY = is(JointAxis::Swing1, Motion::Limited);
    const bool limitedZ = is(JointAxis::Swing2, Motion::Limited);
    for (int i = 1; i < 3; ++i) {
        if (is(JointAxis(3 + i), Motion::Locked)) {
            out.row(false, axes[i], rows.k * swing[i], -INF, INF);
        }
    }
    if (limitedY && limitedZ) {
        const btScalar angle = std::sqrt(swing.y() * swing.y() + swing.z() * swing.z());
        if (angle > btScalar(1e-6)) {
            const btScalar uy = swing.y() / angle;
            const btScalar uz = swing.z() / angle;
            const btScalar y = std::max<btScalar>(swing_.yAngle, btScalar(1e-4));
            const btScalar z = std::max<btScalar>(swing_.zAngle, btScalar(1e-4));
            const btScalar edge = 1 / std::sqrt((uy / y) * (uy / y) + (uz / z) * (uz / z));
            rows.limit(false, axes[1] * uy + axes[2] * uz, angle, edge, 1, swing_.contactDistance, swing_.stiffness,
                       swing_.damping);
        }
    } else {
        const btScalar cone[3] = {0, swing_.yAngle, swing_.zAngle};
        for (int i = 1; i < 3; ++i) {
            if (is(JointAxis(3 + i), Motion::Limited)) {
                rows.range(false, axes[i], swing[i], -cone[i], cone[i], swing_.contactDistance, swing_.stiffness,
                           swing_.damping);
            }
        }
    }

    // Drives on the axes that can move.
    for (int i = 0; i < 3; ++i) {
        if (!is(JointAxis(i), Motion::Locked)) {
            rows.drive(true, axes[i], separation.dot(axes[i]), linearVelocity_[i], drives_[i], limitsAsForces_);
        }
    }
    if (!is(JointAxis::Twist, Motion::Locked)) {
        rows.drive(false, axes[0], twist, angularVelocity_.x(), drives_[std::size_t(DriveAxis::Twist)],
                   limitsAsForces_);
    }
    for (int i = 1; i < 3; ++i) {
        if (!is(JointAxis(3 + i), Motion::Locked)) {
            rows.drive(false, axes[i], swing[i], angularVelocity_[i], drives_[std::size_t(DriveAxis::Swing)],
                       limitsAsForces_);
        }
    }
    return out.count;
}

void SixAxisConstraint::getInfo1(btConstraintInfo1* info)
{
    info->m_numConstraintRows = emit(nullptr, 60, btScalar(0.2));
    info->nub = 0;
}

void SixAxisConstraint::getInfo2(btConstraintInfo2* info)
{
    emit(info, info->fps, std::max<btScalar>(info->erp, btScalar(0.8)));
}

} // namespace qz::platform::phys::bullet
