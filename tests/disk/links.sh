# Symbolic links inside the drives and on the disk: followed only while they
# stay inside the drive (or the disk); ".." is taken on the path as typed.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash" "$@"

outside=$work/outside
fresh() {
  rm -rf "$drives" "$outside"
  mkdir -p "$drives/c/deep/er" "$drives/d" "$outside/dir"
  echo secret >"$outside/file"
  ln -s "$outside/dir" "$drives/c/Out"
  ln -s "$outside/gone" "$drives/c/dangling"
  ln -s "$drives/d" "$drives/c/toD"
  ln -s "$drives/c/deep/er" "$drives/c/short"
  ln -s deep "$drives/c/rel"
}
untouched() {
  [ -z "$(ls -A "$outside/dir")" ] && [ ! -e "$outside/gone" ] &&
    [ "$(cat "$outside/file")" = secret ]
}

# Links that lead out of the drive refuse the path, whatever the case
# typed; nothing is made or written outside.
for path in 'c:\out' 'c:\OUT\made' 'c:\dangling\sub' 'c:\tod\new' 'c:\deep\..\out\x'; do
  fresh
  dos "md $path"
  check "md $path: status 1" is_status 1
  check "md $path: refused" [ "$out" = 'Invalid directory' ]
  dos "\\stq\\sq $path\\"
  check "install $path: status 1" is_status 1
  check "install $path: refused" has $'Invalid directory\n\nInstallation of Starquillion failed.'
  check "$path: nothing outside" untouched
  check "$path: nothing on D:" [ -z "$(ls -A "$drives/d")" ]
done

# A sibling of the drive's directory whose name merely begins with the
# drive's is outside the drive.
fresh
mkdir -p "$drives/c-other"
ln -s "$drives/c-other" "$drives/c/sib"
dos 'md c:\sib\new'
check 'sibling of the drive: refused' [ "$out" = 'Invalid directory' ]
check 'sibling of the drive: nothing made' [ -z "$(ls -A "$drives/c-other")" ]

# Links inside the drive are followed, absolute or relative.
fresh
dos 'md c:\short\new'
check 'link inside: md status 0' is_status 0
check 'link inside: made through it' dir_exists c/deep/er/new
dos '\stq\sq c:\Rel\er\'
check 'relative link inside: install status 0' is_status 0
check 'relative link inside: installed' [ -f "$drives/c/deep/er/STARQ.EXE" ]

# ".." goes back along the path as typed, not along the link.
fresh
dos 'md c:\out\..\back'
check 'lexical ..: status 0' is_status 0
check 'lexical ..: made on the drive' dir_exists c/back
check 'lexical ..: nothing outside' untouched

# An installed file replaces a link in its place rather than writing
# through it.
fresh
ln -s "$outside/file" "$drives/c/deep/STARQ.EXE"
ln -s "$outside/gone" "$drives/c/deep/readme.txt"
dos '\stq\sq c:\deep\'
check 'link in the way: status 0' is_status 0
check 'link in the way: outside file kept' untouched
check 'link in the way: now the file' [ ! -L "$drives/c/deep/STARQ.EXE" ]
check 'link in the way: contents' cmp -s "$disk/stq/files/STARQ.EXE" "$drives/c/deep/STARQ.EXE"
check 'dangling link in the way: replaced' cmp -s "$disk/stq/files/README.TXT" "$drives/c/deep/readme.txt"

# The drive's own directory may be a link: that is where the drive is.
fresh
mkdir "$work/elsewhere"
ln -s "$work/elsewhere" "$drives/e"
dos 'md e:\games'
check 'linked drive: status 0' is_status 0
check 'linked drive: made there' [ -d "$work/elsewhere/games" ]

# Program paths stay on the disk: ".." stops at its root, and links that
# lead off it are not run. Run, mkdir would make its argument.
cp -a "$disk" "$work/disk"
disk=$work/disk
mkdir_program=$(command -v mkdir)
ln -s "$mkdir_program" "$disk/stq/maker"
ln -s "${mkdir_program%/*}" "$disk/bin"
ln -s "$disk/stq" "$disk/alias"
for text in '\stq\maker' '\bin\mkdir' '\BIN\MKDIR' '\..\..\bin\mkdir' '/../../bin/mkdir' \
  '\..\..\..\..\..\..\..\usr\bin\mkdir' '..\..\..\..\..\..\..\bin\mkdir'; do
  dos "$text $work/ran"
  check "$text: status 1" is_status 1
  check "$text: refused" [ "$out" = 'Bad command or file name' ]
done
check 'nothing ran off the disk' [ ! -e "$work/ran" ]
dos '\alias\sq c:\alias\'
check 'link inside the disk: runs' is_status 0
check 'link inside the disk: installed' [ -f "$drives/c/alias/STARQ.EXE" ]

finish
