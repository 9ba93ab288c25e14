cat > /dev/null
exit 3
