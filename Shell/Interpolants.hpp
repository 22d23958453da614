// Shell/Interpolants.hpp
//
// Interpolants of refutations of coloured problems. beatifyRefutation reshapes
// the derivation once so that the units read inside a left or right block
// carry their side explicitly; getInterpolant then walks the refutation
// depth-first and builds, at every unit whose side differs from its own colour
// and at the refutation, a partial interpolant from the (formula, partial
// interpolant) pairs that flow in from each side. The minimiser passes a set
// of units to look through (a slicing of the proof). stepJoiningSides finds a
// step that makes a derivation unfit for extraction; quantifyUnblockingSymbols
// binds the fresh symbols of colour unblocking that an interpolant mentions;
// namesSharedSymbolsOnly keeps an interpolant from being printed that still
// names a symbol of one side or one the prover made.
#ifndef SHELL_INTERPOLANTS_HPP
#define SHELL_INTERPOLANTS_HPP

#include <utility>

#include "Lib/DHMap.hpp"
#include "Lib/DHSet.hpp"
#include "Lib/List.hpp"
#include "Lib/VString.hpp"
#include "Lib/VirtualIterator.hpp"

#include "Kernel/Color.hpp"

namespace Kernel {
class Clause;
class Formula;
class Unit;
}

namespace Shell {

/** A unit's formula with its partial interpolant. */
typedef std::pair<Kernel::Formula*, Kernel::Formula*> UIPair;
/** Sorted ascending by the identity of the first formula, then of the second; no duplicates. */
typedef Lib::List<UIPair> UIPairList;

/** Merges copies of the pairs of @b src into the sorted list @b dest, leaving out pairs it holds. */
void mergeCopy(UIPairList*& dest, UIPairList* src);

class Interpolants
{
public:
  typedef Lib::DHSet<Kernel::Unit*> UnitSet;

  /** @b slicedOff: units to look through when taking premises; null for none. */
  explicit Interpolants(UnitSet* slicedOff = nullptr) : _slicedOff(slicedOff) {}

  /** Reshapes the derivation of @b refutation in place for interpolant extraction. */
  static void beatifyRefutation(Kernel::Unit* refutation);

  /** The interpolant of the (reshaped) @b refutation; call once per object. */
  Kernel::Formula* getInterpolant(Kernel::Unit* refutation);

  /**
   * @b interpolant of @b refutation with the fresh symbols that colour
   * unblocking made in its derivation quantified away; null, with @b why
   * saying which symbol stays, when that cannot be done soundly.
   */
  static Kernel::Formula* quantifyUnblockingSymbols(Kernel::Unit* refutation, Kernel::Formula* interpolant,
                                                    vstring& why);

  /**
   * Whether @b interpolant names no coloured symbol and none the prover
   * introduced (a Skolem function, a name predicate, ...), whose meaning no
   * reader of the interpolant shares, but for the function symbols of
   * @b unblocking, which are quantified away later; otherwise @b why names one.
   */
  static bool namesSharedSymbolsOnly(Kernel::Formula* interpolant, vstring& why,
                                     const Lib::DHSet<unsigned>* unblocking = nullptr);

  /** Adds to @b acc the fresh symbols that colour unblocking made in the derivation of @b refutation. */
  static void unblockingSymbols(Kernel::Unit* refutation, Lib::DHSet<unsigned>& acc);

  /**
   * A step of the derivation of @b refutation that joins the two sides, the
   * colours of the split components a clause rests on counting as its own;
   * null when there is none. No interpolant can be read off a derivation
   * with such a step.
   */
  static Kernel::Unit* stepJoiningSides(Kernel::Unit* refutation);

  /** The premises of @b u, the premises of sliced-off units standing for those units. */
  Lib::VirtualIterator<Kernel::Unit*> getParents(Kernel::Unit* u);

  struct ItemState
  {
    ItemState() {}
    explicit ItemState(Interpolants& owner, Kernel::Unit* u);

    Lib::VirtualIterator<Kernel::Unit*> parents;
    int parentCount = 0;
    Kernel::Color sideColor = Kernel::COLOR_TRANSPARENT;
    Kernel::Formula* interpolant = nullptr;
    UIPairList* leftInts = nullptr;
    UIPairList* rightInts = nullptr;
    bool processed = false;
    Kernel::Unit* unit = nullptr;
    Kernel::Color unitColor = Kernel::COLOR_TRANSPARENT;
  };

  /** Sets @b st's partial interpolant, replacing the list of its side where that applies. */
  void generateInterpolant(ItemState& st);

private:
  /** Registers @b u under the first level of its split set when it is a component clause. */
  void registerComponent(Kernel::Unit* u);

  UnitSet* _slicedOff;
  /** Split level -> the component clause that introduced it. */
  Lib::DHMap<unsigned, Kernel::Clause*> _splittingComponents;
};

} // namespace Shell

#endif // SHELL_INTERPOLANTS_HPP
