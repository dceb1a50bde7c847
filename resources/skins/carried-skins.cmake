# The carried skins, in catalogue order: entry n is the n-th source here.
# The one list of them: the compiled skins, the catalogue's size in both
# clients and the blocks the Windows program carries all come from it.
set(PINEFORT_CARRIED_SKIN_SOURCES
  skin-01.skin
  skin-02.skin
  skin-03.skin
  skin-04.skin
  skin-05.skin
  skin-06.skin
  skin-07.skin
  skin-08.skin
  skin-09.skin
  skin-10.skin
  skin-11.skin
  skin-12.skin
  skin-13.skin
  skin-14.skin
  skin-15.skin
  skin-16.skin
  skin-17.skin
  skin-18.skin
  skin-19.skin
  skin-20.skin
  skin-21.skin
  skin-22.skin
  skin-23.skin
  skin-24.skin
  skin-25.skin
  skin-26.skin
  skin-27.skin
  skin-28.skin
  skin-29.skin
  skin-30.skin
  skin-31.skin
  skin-32.skin
  skin-33.skin
)
